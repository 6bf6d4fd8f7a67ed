#pragma once
// The deal's ending panel: when shown, a picture of every card won from the opponent, in the
// order thrown; its button goes back to the run (with an interstitial).
#include "engine/core/world.h"

namespace game {

class TradingEndingUI : public engine::Behaviour {
 public:
  /// Template of one picture (a RawImage).
  engine::Ref<engine::GameObject> RewardImg;
  engine::Ref<engine::GameObject> Content;

  void OnEnable() override;
  void GoRun();
};

}  // namespace game
