#pragma once
// The bonus after a fully evolved run: the same girl's cards of the opposite side for a rewarded
// ad (on stage 0, the tutorial variant grants them without one). It shows that side's level-3
// picture and holds its decline button back for a moment.
//
// Panel structure: child 0 is the variant of stage 0, child 1 that of every later stage; child 2
// of the variant carries the RawImage that shows the card.
#include "engine/core/world.h"
#include "engine/ui/raw_image.h"

namespace game {

class OtherSideBonus : public engine::Behaviour {
 public:
  static constexpr int kTutorialPanel = 0;
  static constexpr int kAdPanel = 1;
  static constexpr int kPictureChild = 2;

  engine::Ref<engine::GameObject> rewardImg;
  engine::Ref<engine::GameObject> frameImg;
  engine::Ref<engine::GameObject> noThanksBtn;
  /// Kept for the panel's design; nothing reads it.
  bool isComplete = false;

  void OnEnable() override;
  void HashState(engine::StateHasher& h) const override;

  /// The later stages' button: the bonus for a rewarded ad.
  void RequestUnlockOtherSide();
  void GainOtherSideReward();
  /// Stage 0's button: the bonus without an ad.
  void UnlockOtherSide_Tutorial();

  /// The variant shown since the panel was enabled (null before).
  engine::GameObject* currentVariant() const { return currentPanel.get(); }

 private:
  void Grant();

  engine::Ref<engine::RawImage> img;
  engine::Ref<engine::GameObject> currentPanel;
  /// The bonus is granted once per opening of the panel, however often its buttons are pressed.
  bool granted_ = false;
};

}  // namespace game
