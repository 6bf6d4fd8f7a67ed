#pragma once
// The tutorial hand on the first stages: a drawn hand that slides left and right over the lower
// screen to show the drag. On the first stage it shows for the first seconds of the run; on the
// first two stages it comes back whenever the player has not steered for a while (no sideways
// move and no finger on the screen). It hides at the
// next real steer (the character moves sideways by more than a jitter), and never shows before
// the run starts, in the finish rush, after the character stopped, or behind an open panel.
// Sits on any object and drives `hand`'s visibility and slide; time is game time, so a paused
// game counts no idle seconds.
#include <vector>

#include "engine/core/world.h"
#include "game/running/running_manager.h"

namespace game {


class SteerHand : public engine::Behaviour {
 public:
  /// The stage (0-based) that shows the hand as its run begins, and for how long.
  static constexpr int kIntroStage = 0;
  static constexpr float kIntroSeconds = 3.0f;
  /// Stages up to this one (0-based) bring the hand back after kIdleSeconds without a steer.
  static constexpr int kLastIdleStage = 1;
  static constexpr float kIdleSeconds = 5.0f;
  /// How far the character must move sideways (scene units) for a real steer.
  static constexpr float kSteerDistance = 0.4f;
  /// One slide from the left to the right and back, in seconds, and its half width.
  static constexpr float kSlideSeconds = 1.6f;
  static constexpr float kSlideHalfWidth = 230.0f;

  engine::Ref<engine::GameObject> hand;
  engine::Ref<RunningManager> manager;
  /// Panels (and passing moments) over which the hand must not show.
  std::vector<engine::Ref<engine::GameObject>> panels;

  /// The hand's offset from its designed place for a time into the slide: it starts in the
  /// middle, moving right.
  static float SlideOffset(float seconds);

  bool shown() const;
  float secondsSinceSteer() const { return sinceSteer_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Place(float offset);

  bool running_ = false;
  bool steered_ = false;
  float runSeconds_ = 0;
  float sinceSteer_ = 0;
  float lastSteerX_ = 0;
  float slideSeconds_ = 0;
  float restX_ = 0;
  bool hasRest_ = false;
};

}  // namespace game
