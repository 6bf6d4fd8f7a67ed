#pragma once
// A few particle bursts built once and played in turn wherever an effect is wanted: effects come
// often in a shooter run (every enemy that falls), and reusing them costs nothing per effect.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace game::content {

class EffectPool : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> bursts;

  /// Plays the next burst at `position` (the oldest one is taken again when all are busy).
  void Play(engine::Vector3 position);

 private:
  std::size_t next_ = 0;
};

}  // namespace game::content
