#pragma once
// The bot's look at the collection between stages: now and then, before it starts a run, it
// opens a collection screen from the stage screen, pages through it, opens a card full size and
// closes it, unlocks a locked card for an ad when its ad policy says so, looks at the other
// screens and a line's detail view, and closes the collection again. Every step is a tap on the
// screen, as a person's; a step that finds nothing to tap is skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/bot/kept_lookup.h"
#include "game/cards/collection_navigator.h"

namespace game {

class CollectionTour {
 public:
  /// Taps an object's centre (the bot's finger).
  using Tap = std::function<void(engine::GameObject&)>;
  /// Seconds of real time between two steps, to look at what the last one showed.
  static constexpr double kStepSeconds = 0.6;
  /// The longest the bot waits for an unlock ad to end.
  static constexpr double kAdWaitSeconds = 10.0;
  /// How long the load-failed notice of a missing ad stays up, and a little more.
  static constexpr double kNoticeSeconds = 3.0;
  /// Pages the bot turns looking for a locked card to unlock.
  static constexpr int kUnlockSearchPages = 9;

  /// A new stage screen: whether the tour runs on it is rolled at the first chance to open it.
  void Reset();
  /// One frame of the tour; true while it has the screen (the bot then does nothing else).
  /// `takesAd` is asked once per tour, for the unlock.
  bool Step(engine::World& world, engine::Random& random, const Tap& tap, const std::function<bool()>& takesAd);

  int toursTaken() const { return tours_; }
  int cardsUnlocked() const { return unlocks_; }

 private:
  enum class State { Undecided, Touring, Done };
  bool RunStep(engine::World& world, const std::string& step, const Tap& tap);

  State state_ = State::Undecided;
  std::vector<std::string> script_;
  std::size_t next_ = 0;
  std::string done_;  // the steps taken, for the log
  int unlockSearch_ = 0;
  double waitUntil_ = 0;
  bool waitingForAd_ = false;
  double adAskedAt_ = 0;
  int tours_ = 0;
  int unlocks_ = 0;
  KeptLookup<CollectionNavigator> navigator_{true};  // asked for every frame of a tour
};

}  // namespace game
