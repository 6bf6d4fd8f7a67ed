#pragma once
// The three-card detail view of one card line (levels 0 to 2), with a tap on an owned level
// opening the full-size view and, for a passed stage not fully collected, a button that replays
// that stage. The same component also draws the gallery of the special lines' top cards
// (UpdateEpicTest) when its imgs are the gallery's.
//
// imgs[k] structure: line view: child 0 the missing decoration, child 1 the owned decoration;
// gallery: child 0 the owned look with the picture at its child 0, child 1 the missing look,
// child 2 an extra decoration.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace game {

class ShowThree : public engine::Behaviour {
 public:
  static constexpr int kLevels = 3;
  /// The level the gallery shows of each special line.
  static constexpr int kEpicLevel = 3;

  std::vector<engine::Ref<engine::Image>> imgs;
  /// The replay button.
  engine::Ref<engine::GameObject> getButton;
  /// The full-size view; its child 1 is the picture holder.
  engine::Ref<engine::GameObject> ShowCurrentCard;
  /// The stage title (has a text label).
  engine::Ref<engine::GameObject> Text;
  engine::Ref<engine::RawImage> img;
  engine::SpritePtr locked;

  /// Basic line `index`: its title, its three levels and the replay button.
  void UpdateImgs(int index);
  /// Special line `index`: no title, no replay.
  void UpdateOpponentImgs(int index);
  /// The top card of every special line.
  void UpdateEpicTest();
  /// Replays stage `index`: the next run plays it, and the player returns to their own stage after.
  void GotoStage(int index);
  void ShowImage(const engine::TexturePtr& texture);

 private:
  void DrawOwned(int k, const engine::TexturePtr& texture);
  void DrawMissing(int k);
};

}  // namespace game
