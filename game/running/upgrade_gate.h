#pragma once
// A gate across the road with a value: passing it improves the runner's shooter (fire rate,
// damage) or changes its money by the value; every shot into it raises the value. The face shows
// the good material while the value is above 0 and the bad one otherwise.
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/running/i_track_object.h"
#include "game/running/upgrade.h"

namespace game {

class UpgradeGate : public engine::Behaviour, public ITrackObject {
 public:
  /// A fire-rate pass never takes the period below this share of what it was.
  static constexpr float kMinPeriodFactor = 0.05f;

  int _value = 0;
  Upgrade upgrade = Upgrade::FireRate;
  int defaultValue = 0;
  int valueIncrement = 0;
  engine::Ref<engine::TextMesh> text;
  engine::MaterialPtr goodMaterial;
  engine::MaterialPtr badMaterial;
  engine::Ref<engine::MeshRenderer> gateQuad;

  /// "%" after the value for the two percent kinds.
  bool ShowsPercent() const { return upgrade == Upgrade::FireRate || upgrade == Upgrade::MoneyPercent; }

  void Initialize() override;
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile& projectile) override;

  void Start() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void ShowValue();
};

}  // namespace game
