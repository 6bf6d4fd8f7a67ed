#include "game/shell/pause_state.h"

#include "engine/audio/audio_output.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/internet_connection_checker.h"

namespace game {

PauseState& PauseState::Of(engine::World& world) {
  if (PauseState* state = world.GetSystem<PauseState>()) return *state;
  return world.AddSystem<PauseState>();
}

void PauseState::Pause(engine::World& world) {
  if (!paused_) {
    scaleBefore_ = world.time.timeScale();
    engine::Debug::Log("Game paused.");
  }
  paused_ = true;
  world.time.set_timeScale(0.0f);
  engine::AudioOutput::Of(world).set_paused(true);
}

void PauseState::Resume(engine::World& world) {
  if (!paused_) return;
  paused_ = false;
  engine::Debug::Log("Game resumed.");
  const InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
  world.time.set_timeScale(checker && &checker->world() == &world ? checker->WantedTimeScale() : scaleBefore_);
  engine::AudioOutput::Of(world).set_paused(false);
}

}  // namespace game
