#pragma once
// The card-pack progress bar of the stage end. Every opening fills it by a third over 1.5 s of
// game time (on the physics step, so the frame rate does not change it); the third fill opens a
// card pack and starts the bar again. The progress is kept under "Percentage".
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class CardPackPanel : public engine::Behaviour {
 public:
  /// Each stage end fills this much of the bar.
  static constexpr float kFillStep = 0.333f;
  static constexpr float kFillSeconds = 1.5f;
  /// A bar above this is full: three fills of 0.333 make 0.999.
  static constexpr double kFullAbove = 0.998;

  /// The bar's image; its fill amount is 1 - percentage (it covers the part not yet earned).
  engine::Ref<engine::GameObject> ProgressImage;
  /// The progress, 0 to 1.
  float percentage = 0.0f;
  engine::Ref<engine::GameObject> NextBtn;
  /// The pack canvas, opened when the bar is full.
  engine::Ref<engine::GameObject> GatchaCanvas;
  engine::Ref<engine::Text> percentagetxt;

  void OnEnable() override;
  void HashState(engine::StateHasher& h) const override;
  /// The next button: the stage ends (the game manager's Continue).
  void CallContinue();

 private:
  void LoadProgress();
  void ShowProgress();
  engine::Routine Fill();
};

}  // namespace game
