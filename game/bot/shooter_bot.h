#pragma once
// Plays one run of the "ShooterRun" scene through the pointer, as a person would: it taps the
// start button, steers toward coins, guns and good upgrade gates, lines up with enemies it can
// shoot while they are far, and keeps away from saws, bars, barriers, bad gates and enemies that
// come close. Once the run has reached the end and the track stands ready again, it reports the
// money and ends the program.
#include "engine/core/world.h"
#include "game/bot/drag_steering.h"
#include "game/bot/kept_lookup.h"
#include "game/bot/start_tap.h"
#include "game/bot/track_view.h"
#include "game/running/runner.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"

namespace game {

class ShooterBot : public engine::Behaviour {
 public:
  int route = 0;
  /// How far ahead (scene units along the runner's heading) it looks.
  float lookAhead = 24.0f;

  void Update() override;

  /// What touching `object` is worth to a runner with `money` and, if `armed`, a gun.
  static float Worth(engine::GameObject& object, float ahead, int money, bool armed);
  /// The same without the weight of nearness.
  static float WorthOnTouch(engine::GameObject& object, float ahead, int money, bool armed);

 private:
  enum class Phase { WaitingForReady, Running, WaitingForRestart };
  void Steer();

  Phase phase_ = Phase::WaitingForReady;
  StartTap startTap_;
  DragSteering steering_;
  // Kept between frames: the road of the current build and the scene's parts it steers by.
  TrackView track_;
  KeptLookup<RunningManager> run_;
  KeptLookup<Runner> runner_;
  KeptLookup<TrackFactory> factory_;
};

}  // namespace game
