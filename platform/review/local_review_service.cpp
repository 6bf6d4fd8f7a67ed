#include "platform/review/local_review_service.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/core/debug.h"
#include "platform/app_info/callback_scheduler.h"
#include "platform/app_info/lifetime_guard.h"

namespace platform {

namespace {
constexpr double kThreadedReviewSeconds = 2.0;
}  // namespace

// State shared by the service and its managers, so a manager that outlives the service finds the
// scheduler shut down rather than a dangling pointer.
class ReviewCore {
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
  double ReviewSeconds() const {
    std::lock_guard lock(mutex_);
    if (knobs_.reviewSeconds) return *knobs_.reviewSeconds;
    return scheduler.mode() == ServiceMode::Threaded ? kThreadedReviewSeconds : 0.0;
  }
  std::uint64_t NextInfoId() { return nextInfo_++; }

  std::atomic<std::size_t> infosIssued{0};
  std::atomic<std::size_t> flowsCompleted{0};
  std::atomic<int> cardsOnScreen{0};

 private:
  mutable std::mutex mutex_;
  ReviewKnobs knobs_;
  std::atomic<std::uint64_t> nextInfo_{1};
};

namespace {

class LocalReviewInfo final : public ReviewInfo {
 public:
  LocalReviewInfo(const std::shared_ptr<ReviewCore>& issuer, std::uint64_t id) : issuer_(issuer), id_(id) {}
  bool IssuedBy(const std::shared_ptr<ReviewCore>& core) const { return issuer_.lock() == core; }
  std::uint64_t id() const { return id_; }
  /// True the first time only: an info launches one flow.
  bool Use() { return !used_.exchange(true); }

 private:
  const std::weak_ptr<ReviewCore> issuer_;
  const std::uint64_t id_;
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
    const ReviewKnobs knobs = core_->Knobs();
    core_->scheduler.Schedule(
        knobs.latencySeconds,
        [core = core_, onDone = std::move(onDone)] {
          const ReviewKnobs now = core->Knobs();
          if (now.requestFails || (core->networkAvailable && !core->networkAvailable())) {
            onDone(ReviewErrorCode::ErrorRequestingFlow, nullptr);
            return;
          }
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
      core_->scheduler.Schedule(
          0.0, [onDone = std::move(onDone)] { onDone(ReviewErrorCode::ErrorLaunchingFlow); }, guard_);
      return;
    }
    const ReviewKnobs knobs = core_->Knobs();
    if (knobs.launchFails) {
      core_->scheduler.Schedule(
          knobs.latencySeconds, [onDone = std::move(onDone)] { onDone(ReviewErrorCode::ErrorLaunchingFlow); }, guard_);
      return;
    }
    // The card goes up now and comes down after the review time.
    ++core_->cardsOnScreen;
    core_->scheduler.Schedule(
        core_->ReviewSeconds(),
        [core = core_, guard = guard_, onDone = std::move(onDone)] {
          // The card comes down even if its manager is gone; only the completion is skipped.
          --core->cardsOnScreen;
          ++core->flowsCompleted;
          guard->Run([&] { onDone(ReviewErrorCode::NoError); });
        });
  }

 private:
  std::shared_ptr<ReviewCore> core_;
  const std::shared_ptr<LifetimeGuard> guard_ = std::make_shared<LifetimeGuard>();
};

}  // namespace

LocalReviewService::LocalReviewService(ReviewOptions options) : core_(std::make_shared<ReviewCore>(options)) {}

LocalReviewService::~LocalReviewService() { core_->scheduler.Shutdown(); }

std::unique_ptr<ReviewManager> LocalReviewService::CreateReviewManager() {
  return std::make_unique<LocalReviewManager>(core_);
}

ReviewKnobs LocalReviewService::knobs() const { return core_->Knobs(); }
void LocalReviewService::set_knobs(ReviewKnobs knobs) { core_->SetKnobs(std::move(knobs)); }
std::size_t LocalReviewService::infosIssued() const { return core_->infosIssued.load(); }
std::size_t LocalReviewService::flowsCompleted() const { return core_->flowsCompleted.load(); }
bool LocalReviewService::reviewOnScreen() const { return core_->cardsOnScreen.load() > 0; }

std::size_t LocalReviewService::Pump() { return core_->scheduler.Pump(); }
std::size_t LocalReviewService::AdvanceTime(double seconds) { return core_->scheduler.AdvanceTime(seconds); }
std::size_t LocalReviewService::pending() const { return core_->scheduler.pending(); }

}  // namespace platform
