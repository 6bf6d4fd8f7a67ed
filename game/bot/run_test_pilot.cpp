/*
 * Plays one run by injected input and then quits the application. Update moves through three
 * phases: startTap_ gets the run started, a held pointer sways while the state is Running, and
 * once that state ends the pointer is lifted and Ready awaited. State changes are logged even when
 * autoplay is off.
 */
#include "game/bot/run_test_pilot.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_utility.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"

namespace game {

void RunTestPilot::Awake() {
  auto* run = world().FindObjectOfType<RunningManager>();
  if (!run) return;
  run->OnStateChanged().AddMember(this, &RunTestPilot::OnStateChanged);
  // Logs the state already in force, since the listener only hears later changes.
  OnStateChanged(run->GameState());
  // A local copy, so the factory's callback does not depend on this component staying alive.
  const int s = stage;
  if (auto* factory = world().FindObjectOfType<TrackFactory>()) factory->InitTrackFactory([s] { return s; });
}

void RunTestPilot::OnDestroy() {
  if (auto* run = world().FindObjectOfType<RunningManager>())
    run->OnStateChanged().RemoveMember(this, &RunTestPilot::OnStateChanged);
}

void RunTestPilot::OnStateChanged(RunningGameState state) {
  engine::Debug::Log(fmt::format("RunTest: state {}", ToString(state)));
}

void RunTestPilot::Update() {
  auto* run = world().FindObjectOfType<RunningManager>();
  if (!run || !autoplay) return;
  engine::Input& input = world().input;
  const float centre = static_cast<float>(world().screen.width) * 0.5f;
  switch (phase_) {
    case Phase::WaitingForReady:
      if (!startTap_.Step(world(), *run)) return;
      phase_ = Phase::Running;
      time_ = 0;
      return;
    case Phase::Running: {
      if (run->GameState() != RunningGameState::Running) {
        // Lifts the finger before leaving the phase; the later phase injects no input, so the
        // press would otherwise stay down.
        if (pressing_) input.InjectPointerUp({centre, 900});
        pressing_ = false;
        phase_ = Phase::WaitingForRestart;
        engine::Debug::Log("RunTest: the runner reached the end of the track");
        return;
      }
      time_ += world().time.deltaTime();
      // A slow sway of 300 px either side: the character weaves across the road.
      const float x = centre + 300.0f * std::sin(time_ * 1.5f);
      if (!pressing_) {
        input.InjectPointerDown({centre, 900});
        pressing_ = true;
      } else {
        input.InjectPointerPosition({x, 900});
      }
      return;
    }
    case Phase::WaitingForRestart:
      if (run->GameState() == RunningGameState::Ready) {
        engine::Debug::Log("RunTest: the track was built again and stands Ready; done");
        world().application.Quit();
      }
      return;
  }
}

}  // namespace game
