#pragma once
// The collection screens' frame: which of the four screens shows (the girl pages, the line grid,
// the line collection, the epic gallery), the tabs between them, the close button, and opening
// the line detail view. Opening a screen draws it afresh from the records; the detail view and the
// full-size view close when another screen opens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace game {

class CollectionNavigator : public engine::Behaviour {
 public:
  enum class Screen { GirlPages, LineGrid, LineCollection, Epic };
  static constexpr int kScreens = 4;

  /// The names `--open` and the bot use: "cards", "lines", "collection", "epic".
  static std::optional<Screen> ScreenNamed(std::string_view name);
  static const char* NameOf(Screen screen);

  /// The canvas of the screens (hidden while none is open).
  engine::Ref<engine::GameObject> root;
  /// One object per Screen, in the enumeration's order.
  std::vector<engine::Ref<engine::GameObject>> screens;
  /// Per screen, its tab's background (lit while the screen shows).
  std::vector<engine::Ref<engine::Image>> tabs;
  /// The line detail view (a ShowThree) and the full-size view.
  engine::Ref<engine::GameObject> detail;
  engine::Ref<engine::GameObject> fullView;

  static CollectionNavigator* Find(engine::World& world);

  void Open(Screen screen);
  /// "cards", "lines", "collection", "epic", "detail:N" (line N, 0-based, of the line
  /// collection) or "full:G" (girl G's first owned card full size); false for another name.
  bool OpenByName(std::string_view name);
  /// The girl pages on girl `girl`, with her first owned card opened full size.
  bool OpenFullView(int girl);
  /// The detail view of overall line `line` (basic lines first, then the special lines).
  bool OpenDetail(int line);
  void Close();
  /// The back key: closes the full-size view, else the detail view, else the collection.
  void Back();

  bool isOpen() const;
  std::optional<Screen> current() const { return current_; }

 private:
  std::optional<Screen> current_;
};

}  // namespace game
