#pragma once
// The title moment of an app start: on the first stage screen after the loading screen the
// game's name stands over the start view, with the character waiting below it, and "TAP TO RUN"
// comes in its place after a short moment or at the first tap, whichever is first. The first
// tap only clears the title (it never starts the run: the start button is not up yet), so a
// player who taps to skip sees the button before running. The moment counts only while the
// player can see it (not under an ad, the pause screen or the "No connection" alert). It is
// never shown again in the same app start: not after a stage end, a trade or a replay, and not
// over a replay opened by the start itself. Sits on the stage screen's registry object; `title`
// is the title's own object, `startButton` the "TAP TO RUN" button it holds back.
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace game {

class RunningManager;

class TitleMoment : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 1.8f;
  static constexpr float kFadeSeconds = 0.3f;

  engine::Ref<engine::GameObject> title;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<RunningManager> run;

  enum class Phase { Showing, Fading, Done };
  Phase phase() const { return phase_; }
  /// Whether this app start has had its title (shown or passed over).
  static bool HadTitle(engine::World& world);

  void Start() override;
  void Update() override;

 private:
  void GiveWay();
  bool RunWaits() const;

  Phase phase_ = Phase::Done;
  float shownFor_ = 0;
  float fadedFor_ = 0;
};

}  // namespace game
