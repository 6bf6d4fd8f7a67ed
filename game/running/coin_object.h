#pragma once
// A coin: one money to a runner that keeps money; gone after the touch either way.
#include "engine/core/world.h"
#include "game/running/i_track_object.h"

namespace game {

class CoinObject : public engine::Behaviour, public ITrackObject {
 public:
  void Initialize() override;
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile&) override {}
};

}  // namespace game
