#pragma once
// The line collection: every card line, six a page (the basic lines first, then the special
// lines), each showing its best owned picture; an owned line opens the three-card detail view.
//
// Entry structure: buttons[i] has a button and an image; frames[i]'s child 1 is the locked
// decoration and child 3 the owned decoration; Images[i] shows the picture.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace game {

class Collection : public engine::Behaviour {
 public:
  static constexpr int kEntries = 6;

  std::vector<engine::Ref<engine::GameObject>> buttons;
  std::vector<engine::Ref<engine::GameObject>> frames;
  std::vector<engine::Ref<engine::GameObject>> Images;
  engine::SpritePtr locked;
  /// The detail view (holds a ShowThree).
  engine::Ref<engine::GameObject> ShowThree;
  /// Page number over page count; may be empty.
  engine::Ref<engine::Text> pageText;
  /// Per entry, the line's name under it ("Stage 4", "Special 2"); may be empty.
  std::vector<engine::Ref<engine::Text>> captions;

  /// Redraws the page it was on.
  void OnEnable() override;
  void UpdateButtons();
  void NextPage();
  void PrePage();
  /// The detail view of basic line `index`.
  void ShowPage(int index);
  /// The detail view of special line `index - dbCount`.
  void ShowPage(int index, int dbCount);

  int pageIndex() const { return index; }
  /// Pages of six lines, at least 1.
  int PageCount() const;

 private:
  void DrawLocked(int i);
  int index = 0;
};

}  // namespace game
