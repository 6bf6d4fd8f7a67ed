#pragma once
// What a pickup's timed effect has switched on at the character: an animation flag and a
// particle effect. The effect's routine runs on the pickup and ends with it (a rebuilt track, a
// trap disarmed mid-effect, a scene change), so whatever the effect still holds is switched off
// again when the routine ends early; the character is never left with its flag raised or its
// particles on. Holds the character's pieces by reference only: a character that is gone first
// is simply skipped.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace game {

class PickupEffect {
 public:
  explicit PickupEffect(std::string flag) : flag_(std::move(flag)) {}
  ~PickupEffect();
  PickupEffect(const PickupEffect&) = delete;
  PickupEffect& operator=(const PickupEffect&) = delete;

  /// Sets the flag true on `animator` (skipped when it is missing) and remembers it.
  void RaiseFlag(const engine::Ref<engine::Animator>& animator);
  /// Sets the flag false again on every animator it was raised on.
  void LowerFlags();
  /// Activates the particle effect's object, and plays it when asked.
  void ShowParticle(const engine::Ref<engine::ParticleSystem>& particle, bool play);
  /// Deactivates the shown particle effect's object.
  void HideParticle();

 private:
  std::string flag_;
  std::vector<engine::Ref<engine::Animator>> raised_;
  engine::Ref<engine::ParticleSystem> shown_;
};

}  // namespace game
