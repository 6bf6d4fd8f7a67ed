/*
 * Stops a world's game time and sound together and later lets both go on. Pause records in held_
 * the sources it stopped, and Resume unpauses only those, so a source that was not playing is left
 * alone.
 */
#include "game/shell/pause_state.h"

#include <algorithm>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/internet_connection_checker.h"
#include "game/shell/slow_motion.h"

namespace game {

PauseState& PauseState::Of(engine::World& world) {
  if (PauseState* state = world.GetSystem<PauseState>()) return *state;
  return world.AddSystem<PauseState>();
}

void PauseState::Pause(engine::World& world) {
  if (!paused_) {
    // Read only on the first call: a repeated one would store the frozen 0, and Resume could then
    // leave the game stopped.
    scaleBefore_ = world.time.timeScale();
    engine::Debug::Log("Game paused.");
  }
  paused_ = true;
  world.time.set_timeScale(0.0f);
  // Sounds run on real time: each playing source holds its place until the game goes on.
  for (engine::AudioSource* source : world.FindObjectsOfType<engine::AudioSource>())
    if (source->isPlaying() && std::find(held_.begin(), held_.end(), engine::Ref<engine::AudioSource>(source)) == held_.end()) {
      source->Pause();
      held_.emplace_back(source);
    }
  engine::AudioOutput::Of(world).set_paused(true);
}

void PauseState::Resume(engine::World& world) {
  if (!paused_) return;
  paused_ = false;
  engine::Debug::Log("Game resumed.");
  const InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
  const float wanted = checker && &checker->world() == &world ? checker->WantedTimeScale() : scaleBefore_;
  // During a slow motion a wanted 1 becomes 0.3, while a wanted 0 stays 0.
  world.time.set_timeScale(SlowMotion::ScaleFor(world, wanted));
  engine::AudioOutput::Of(world).set_paused(false);
  for (const engine::Ref<engine::AudioSource>& held : held_)
    if (engine::AudioSource* source = held.get()) source->UnPause();
  // A source left in the list would be skipped by the next Pause and keep playing.
  held_.clear();
}

}  // namespace game
