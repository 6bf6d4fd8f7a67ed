#pragma once
// The autoplay bot: plays the game scene through the pointer, as a person would. It presses the
// start button, picks a side at the start gates, steers toward what helps its side (its own
// gates and items, matching pads, gems, trap buttons) and away from the rest, and reports how
// the stage ended. It lives across scene loads.
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/bot/collection_tour.h"
#include "game/bot/drag_steering.h"
#include "game/bot/kept_lookup.h"
#include "game/bot/screen_buttons.h"
#include "game/bot/track_view.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"

namespace game {

class Player;

class StageBot : public engine::Behaviour {
 public:
  enum class SidePolicy { Random, Angel, Devil };
  /// What it does with an offer of a rewarded ad (skip, retry, bonus, second pack, card pack).
  enum class AdPolicy { Always, Never, Random };

  SidePolicy sidePolicy = SidePolicy::Random;
  AdPolicy adPolicy = AdPolicy::Random;
  /// false: it steers toward what hurts its side (for trying the lost run and its panel).
  bool helpsItsSide = true;
  std::uint64_t seed = 1;
  /// How far ahead (scene units along the runner's heading) the bot looks.
  float lookAhead = 24.0f;
  /// Frames between two decisions on where to go (a person reacts in a fifth of a second or so).
  int reactionFrames = 1;

  /// 1: looks far ahead and reacts at once; 0: a casual player who sees 6 units ahead and
  /// decides three times a second.
  void SetSkill(float skill);
  /// The program quits once this many stages have ended and the last end has led on to the
  /// next scene (0: the bot plays on). Between stages it goes through every stage-end screen.
  int stagesToPlay = 1;
  /// Seconds of real time the bot looks at a panel before it presses one of its buttons.
  float panelReadingSeconds = 1.5f;

  /// Stages the bot has seen end, and how the last one ended.
  int stagesEnded() const { return stagesEnded_; }
  /// Looks the bot has taken at the collection between stages.
  const CollectionTour& collectionTour() const { return tour_; }
  const std::string& lastResult() const { return lastResult_; }

  /// Creates the bot on an object that survives scene loads.
  static StageBot* Spawn(engine::World& world, std::uint64_t seed, SidePolicy policy);

  void Update() override;

 private:
  enum class Phase { WaitingForRun, Running, WaitingForPack, Ended };

  void StartRun();
  void Steer(Player& player);
  float BestLane(Player& player, engine::Transform& runner);
  void Release();
  bool ClickIfShown(const char* objectName);
  void Quit();
  void TapObject(engine::GameObject& go);
  void ReportEnd(Player& player, bool completed);
  void PressOn();
  bool Reading();
  bool IsPressable(const char* name);
  bool TakesAd();
  void ReportIfStuck();
  void EnterEnded();

  Phase phase_ = Phase::WaitingForRun;
  engine::Random random_;
  bool wantsAngel_ = true;
  DragSteering steering_;
  float target_ = 0;       // the lane it is heading for
  engine::Vector2 pendingUp_;
  bool hasPendingUp_ = false;
  int sceneHandle_ = 0;
  double panelSince_ = -1;  // real time at which the bot first saw the current panel
  bool offeredPackButton_ = false;
  double lastTapAt_ = -1;
  double packAskedAt_ = 0;
  bool reportedStuck_ = false;
  enum class Decision { None, Take, Decline };
  Decision decided_ = Decision::None;
  CollectionTour tour_;
  // What it looks at every frame, kept between frames: the road of the current build, the
  // screen's buttons by name, the run's state machine and the track factory.
  TrackView track_;
  ScreenButtons buttons_;
  KeptLookup<RunningManager> run_;
  KeptLookup<TrackFactory> factory_;
  int stagesEnded_ = 0;
  std::string lastResult_;
};

}  // namespace game
