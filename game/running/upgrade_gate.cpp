/*
 * Applies a gate's value to the runner that passes and lets shots change that value first. Start
 * and Initialize set the default; each shot adds the increment, and both paths end in ShowValue so
 * face and label match the value.
 */
#include "game/running/upgrade_gate.h"

#include <algorithm>
#include <string>

#include "engine/core/state_hash.h"
#include "game/running/i_projectile.h"
#include "game/running/i_projectile_shooter.h"
#include "game/running/runner_money.h"

namespace game {

void UpgradeGate::Start() { Initialize(); }

void UpgradeGate::Initialize() {
  _value = defaultValue;
  ShowValue();
}

void UpgradeGate::ShowValue() {
  if (engine::MeshRenderer* quad = gateQuad.get()) {
    const engine::MaterialPtr& look = _value <= 0 ? badMaterial : goodMaterial;
    // Without a material for this state the face keeps its present look.
    if (look) quad->set_sharedMaterial(look);
  }
  if (engine::TextMesh* label = text.get()) label->text = std::to_string(_value) + (ShowsPercent() ? "%" : "");
}

void UpgradeGate::OnHitWithRunner(engine::GameObject& runner) {
  switch (upgrade) {
    case Upgrade::FireRate:
    case Upgrade::Damage: {
      IProjectileShooter* shooter = runner.GetComponent<IProjectileShooter>();
      // A runner without the needed component passes with no effect.
      if (!shooter) return;
      if (upgrade == Upgrade::Damage) {
        shooter->SetDamage(shooter->Damage() + _value);
      } else {
        // Shorter by _value percent, but never below 5 percent of the old period in one pass.
        const float factor = std::max(1.0f - static_cast<float>(_value) / 100.0f, kMinPeriodFactor);
        // Value 20 gives factor 0.8; value 120 would give -0.2 and is held at 0.05; value -50
        // gives 1.5, a slower shooter.
        shooter->SetPeriod(shooter->Period() * factor);
      }
      return;
    }
    case Upgrade::MoneyPercent:
    case Upgrade::MoneyInteger: {
      RunnerMoney* money = runner.GetComponent<RunnerMoney>();
      if (!money) return;
      if (upgrade == Upgrade::MoneyInteger) AddMoney(*money, _value);
      else ChangeMoneyByPercent(*money, static_cast<float>(_value));
      return;
    }
  }
}

void UpgradeGate::OnHitWithProjectile(IProjectile& projectile) {
  _value += valueIncrement;
  ShowValue();
  projectile.Destroy();
}

void UpgradeGate::HashState(engine::StateHasher& h) const { h.Add(_value); }

}  // namespace game
