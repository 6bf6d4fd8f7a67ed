/*
 * Simulates a review flow: a manager requests an info, then launches it, which puts up a card
 * whose callback runs when the card closes. Cards, knobs and counters live in a core shared by the
 * service and its managers. Timed closes and CloseReviewCard both go through ScheduleClose to
 * Close, where the first to find the card removes it and later ones do nothing. Destroying the
 * service stops the scheduler and drops open cards, while managers may still hold the core. Each
 * manager's guard keeps its callbacks from running after it is gone.
 */
#include "platform/review/local_review_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "platform/app_info/callback_scheduler.h"
#include "platform/app_info/lifetime_guard.h"

namespace platform {

namespace {
// The review time of a threaded service whose knobs set none; in any other mode the default is 0,
// so a hand-driven run has nothing to wait for.
constexpr double kThreadedReviewSeconds = 2.0;
}  // namespace

// State shared by the service and its managers, so a manager that outlives the service finds the
// scheduler shut down rather than a dangling pointer. It also holds the cards on screen.
class ReviewCore : public std::enable_shared_from_this<ReviewCore> {
 public:
  explicit ReviewCore(const ReviewOptions& options)
      : scheduler(options.mode, "LocalReview"), networkAvailable(options.networkAvailable), knobs_(options.knobs) {}

  CallbackScheduler scheduler;
  const std::function<bool()> networkAvailable;

  ReviewKnobs Knobs() const {
    std::lock_guard lock(mutex_);
    return knobs_;
  }
  void SetKnobs(ReviewKnobs knobs) {
    std::lock_guard lock(mutex_);
    knobs_ = std::move(knobs);
  }
  std::uint64_t NextInfoId() { return nextInfo_++; }

  /// Puts a card up; `complete` runs once when it comes down.
  void OpenCard(std::function<void()> complete) {
    // Stays empty while a presenter is attached: the card then waits for an explicit close or for
    // the presenter to detach.
    std::optional<double> automatic;
    std::uint64_t id = 0;
    {
      std::lock_guard lock(mutex_);
      id = nextCard_++;
      cards_.push_back({id, std::move(complete)});
      // Decided under the same lock that adds the card. A presenter detaching at that moment has
      // either cleared the flag already or will find the card in the list, so the card gets its
      // timer either way.
      if (!presenterAttached_) automatic = ReviewSecondsLocked();
    }
    if (automatic) ScheduleClose(id, *automatic, true, std::nullopt);
  }

  /// The oldest card on screen, if any.
  std::optional<std::uint64_t> OldestCard() const {
    std::lock_guard lock(mutex_);
    if (cards_.empty()) return std::nullopt;
    return cards_.front().id;
  }

  /// Closes the card `id` after `delaySeconds` on the service's thread. `automatic` is the
  /// review time running out: it gives way if a presenter has attached by then.
  void ScheduleClose(std::uint64_t id, double delaySeconds, bool automatic, std::optional<int> stars) {
    // The core owns the scheduler, so a queued close holds it weakly; a strong pointer would keep
    // the core alive until the task was run or dropped.
    scheduler.Schedule(delaySeconds, [weak = weak_from_this(), id, automatic, stars] {
      if (auto core = weak.lock()) core->Close(id, automatic, stars);
    });
  }

  bool OnScreen() const {
    std::lock_guard lock(mutex_);
    return !cards_.empty();
  }
  bool PresenterAttached() const {
    std::lock_guard lock(mutex_);
    return presenterAttached_;
  }
  void SetPresenterAttached(bool attached) {
    // Cards opened under a presenter have no timer, so detaching must give them one. A card may
    // end up with several closes pending, which does no harm because Close looks it up by id.
    std::vector<std::uint64_t> handBack;
    double seconds = 0.0;
    {
      std::lock_guard lock(mutex_);
      presenterAttached_ = attached;
      if (!attached)
        for (const Card& card : cards_) handBack.push_back(card.id);
      seconds = ReviewSecondsLocked();
    }
    for (std::uint64_t id : handBack) ScheduleClose(id, seconds, true, std::nullopt);
  }
  std::optional<int> LastRating() const {
    std::lock_guard lock(mutex_);
    return lastRating_;
  }

  /// Stops the thread and drops the cards still up without completing them: a completion holds
  /// the game's callback, which may hold a manager that holds this core.
  void Shutdown() {
    scheduler.Shutdown();
    // Filled under the lock but destroyed after it: freeing a completion can run destructors of
    // the game's objects, and those may call back into this core.
    std::vector<Card> dropped;
    {
      std::lock_guard lock(mutex_);
      dropped.swap(cards_);
    }
  }

  std::atomic<std::size_t> infosIssued{0};
  std::atomic<std::size_t> flowsCompleted{0};

 private:
  struct Card {
    std::uint64_t id = 0;
    std::function<void()> complete;
  };

  // The caller must hold mutex_. A set reviewSeconds wins in every mode, so 0.5 means half a
  // second even when threaded.
  double ReviewSecondsLocked() const {
    if (knobs_.reviewSeconds) return *knobs_.reviewSeconds;
    return scheduler.mode() == ServiceMode::Threaded ? kThreadedReviewSeconds : 0.0;
  }

  void Close(std::uint64_t id, bool automatic, std::optional<int> stars) {
    std::function<void()> complete;
    {
      std::lock_guard lock(mutex_);
      if (automatic && presenterAttached_) return;  // the presenter took over
      auto it = std::find_if(cards_.begin(), cards_.end(), [id](const Card& c) { return c.id == id; });
      if (it == cards_.end()) return;  // closed already
      // Taken out of the list before it runs, so a second close of the same id can't complete it
      // again.
      complete = std::move(it->complete);
      cards_.erase(it);
      // A close without stars keeps the earlier rating: after 4 and then none, it still reads 4.
      if (stars) lastRating_ = stars;
    }
    // Counted before the completion, which therefore sees its own flow included. A card whose
    // manager is gone counts as well.
    ++flowsCompleted;
    // Outside the lock: the completion may start another review.
    if (complete) complete();
  }

  mutable std::mutex mutex_;
  ReviewKnobs knobs_;
  std::atomic<std::uint64_t> nextInfo_{1};
  std::vector<Card> cards_;
  std::uint64_t nextCard_ = 1;
  bool presenterAttached_ = false;
  std::optional<int> lastRating_;
};

namespace {

class LocalReviewInfo final : public ReviewInfo {
 public:
  LocalReviewInfo(const std::shared_ptr<ReviewCore>& issuer, std::uint64_t id) : issuer_(issuer), id_(id) {}
  // Once the issuing core is gone, lock() gives null, which can't match a live core. Holding it
  // weakly also means an info kept by the game doesn't keep the core alive.
  bool IssuedBy(const std::shared_ptr<ReviewCore>& core) const { return issuer_.lock() == core; }
  std::uint64_t id() const { return id_; }
  /// True the first time only: an info launches one flow.
  bool Use() { return !used_.exchange(true); }

 private:
  const std::weak_ptr<ReviewCore> issuer_;
  const std::uint64_t id_;
  // Tested and set in one atomic step, so two threads launching the same info can't both succeed.
  std::atomic<bool> used_{false};
};

class LocalReviewManager final : public ReviewManager {
 public:
  explicit LocalReviewManager(std::shared_ptr<ReviewCore> core) : core_(std::move(core)) {}
  // Waits for a running completion of this manager; none starts afterwards.
  ~LocalReviewManager() override { guard_->Close(); }

  void RequestReviewFlow(ReviewRequestCallback onDone) override {
    if (!onDone) {
      engine::Debug::LogError("LocalReviewService: RequestReviewFlow needs a callback; skipped");
      return;
    }
    // Only the latency is fixed at this point. The outcome is decided when the task runs, so a
    // network lost during the wait still fails the request.
    const ReviewKnobs knobs = core_->Knobs();
    core_->scheduler.Schedule(
        knobs.latencySeconds,
        [core = core_, onDone = std::move(onDone)] {
          const ReviewKnobs now = core->Knobs();
          // An empty networkAvailable function counts as having a network.
          if (now.requestFails || (core->networkAvailable && !core->networkAvailable())) {
            onDone(ReviewErrorCode::ErrorRequestingFlow, nullptr);
            return;
          }
          // Success with a null info is a result callers must expect; passing that null on to
          // LaunchReviewFlow is refused there.
          if (now.requestWithoutInfo) {
            onDone(ReviewErrorCode::NoError, nullptr);
            return;
          }
          ++core->infosIssued;
          onDone(ReviewErrorCode::NoError, std::make_shared<LocalReviewInfo>(core, core->NextInfoId()));
        },
        guard_);
  }

  void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, ReviewLaunchCallback onDone) override {
    if (!onDone) {
      engine::Debug::LogError("LocalReviewService: LaunchReviewFlow needs a callback; skipped");
      return;
    }
    // The cast gives null both for a null info and for a foreign type, so the null case is tested
    // first to get its own message. Use comes last in the chain, so an info from another service
    // is refused without being spent.
    auto* local = dynamic_cast<LocalReviewInfo*>(info.get());
    std::string refusal;
    if (!info) {
      refusal = "LocalReviewService: LaunchReviewFlow without a review info; the flow fails";
    } else if (!local || !local->IssuedBy(core_)) {
      refusal = "LocalReviewService: the review info was not issued by this service; the flow fails";
    } else if (!local->Use()) {
      refusal = fmt::format("LocalReviewService: the review info {} was launched already; the flow fails", local->id());
    }
    if (!refusal.empty()) {
      engine::Debug::LogError(refusal);
      // A refusal reaches the callback as a scheduled task under the guard, just as a simulated
      // launch failure does.
      core_->scheduler.Schedule(
          0.0, [onDone = std::move(onDone)] { onDone(ReviewErrorCode::ErrorLaunchingFlow); }, guard_);
      return;
    }
    const ReviewKnobs knobs = core_->Knobs();
    // The info is already used up here, so a new attempt after this failure needs a new info.
    if (knobs.launchFails) {
      core_->scheduler.Schedule(
          knobs.latencySeconds, [onDone = std::move(onDone)] { onDone(ReviewErrorCode::ErrorLaunchingFlow); }, guard_);
      return;
    }
    // The card goes up now. It comes down even if its manager is gone; only the completion is
    // skipped then.
    core_->OpenCard([guard = guard_, onDone = std::move(onDone)] { guard->Run([&] { onDone(ReviewErrorCode::NoError); }); });
  }

 private:
  std::shared_ptr<ReviewCore> core_;
  // Shared with the scheduled tasks and the card completions, so they can still consult it after
  // the manager is destroyed.
  const std::shared_ptr<LifetimeGuard> guard_ = std::make_shared<LifetimeGuard>();
};

}  // namespace

LocalReviewService::LocalReviewService(ReviewOptions options) : core_(std::make_shared<ReviewCore>(options)) {}

// Releasing the pointer alone would not stop the scheduler while a manager still holds the core.
LocalReviewService::~LocalReviewService() { core_->Shutdown(); }

std::unique_ptr<ReviewManager> LocalReviewService::CreateReviewManager() {
  return std::make_unique<LocalReviewManager>(core_);
}

ReviewKnobs LocalReviewService::knobs() const { return core_->Knobs(); }
void LocalReviewService::set_knobs(ReviewKnobs knobs) { core_->SetKnobs(std::move(knobs)); }
std::size_t LocalReviewService::infosIssued() const { return core_->infosIssued.load(); }
std::size_t LocalReviewService::flowsCompleted() const { return core_->flowsCompleted.load(); }
bool LocalReviewService::reviewOnScreen() const { return core_->OnScreen(); }

void LocalReviewService::SetPresenterAttached(bool attached) { core_->SetPresenterAttached(attached); }
bool LocalReviewService::presenterAttached() const { return core_->PresenterAttached(); }
std::optional<int> LocalReviewService::lastRating() const { return core_->LastRating(); }

bool LocalReviewService::CloseReviewCard(std::optional<int> stars) {
  // No stars at all is allowed and closes the card unrated; 0 and 6 are refused before a card is
  // looked up.
  if (stars && (*stars < 1 || *stars > 5)) {
    engine::Debug::LogWarning(fmt::format("LocalReviewService: a rating of {} stars is not 1 to 5; the card stays up", *stars));
    return false;
  }
  // With several cards up, the one opened first is chosen.
  const std::optional<std::uint64_t> card = core_->OldestCard();
  if (!card) {
    engine::Debug::LogWarning("LocalReviewService: CloseReviewCard with no review card on screen; skipped");
    return false;
  }
  // True means the close was scheduled, not that it has happened: the card stays on screen and the
  // rating unchanged until the task runs. Not being automatic, it works with a presenter attached.
  core_->ScheduleClose(*card, 0.0, false, stars);
  return true;
}

std::size_t LocalReviewService::Pump() { return core_->scheduler.Pump(); }
std::size_t LocalReviewService::AdvanceTime(double seconds) { return core_->scheduler.AdvanceTime(seconds); }
std::size_t LocalReviewService::pending() const { return core_->scheduler.pending(); }

}  // namespace platform
