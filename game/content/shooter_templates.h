#pragma once
// The shooter stage's track objects, registered by name for the shooter runs of the track
// database: coins, gun pickups, upgrade gates of the four kinds (good and bad), spinning saws,
// enemy ambushes (a trigger across the road and the enemy it sends), and configurable objects
// that travel, spin, upgrade, give a gun, block shots or pop when shot.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game::content {

/// Registers every shooter template (and the shot they fire, "Shot_Bolt") in the world's
/// resources; a name already registered is replaced.
void RegisterShooterTemplates(engine::World& world);

/// The track-object names RegisterShooterTemplates registers, for tools and tests.
const std::vector<std::string>& ShooterTemplateNames();

/// The shot every shooter of the stage fires.
inline constexpr const char* kShotTemplateName = "Shot_Bolt";

/// Upgrade gate values the templates carry, per kind: one good, one bad.
struct UpgradeGateValues {
  const char* kind;  // "FireRate", "Damage", "MoneyPercent", "MoneyInteger"
  int good;
  int bad;
  int increment;  // added by each shot into the gate (damage gates do not grow: fast guns would snowball)
};
inline constexpr UpgradeGateValues kUpgradeGateValues[] = {
    {"FireRate", 30, -20, 1}, {"Damage", 1, -2, 0}, {"MoneyPercent", 50, -30, 1}, {"MoneyInteger", 10, -5, 1}};

}  // namespace game::content
