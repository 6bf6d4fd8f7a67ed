/*
 * Runs one full-screen ad through a single showing. Show claims the ad on the caller's thread by
 * moving the stage from Ready to Shown, then queues Open, which takes the network's screen slot
 * and raises the opening events from the scheduler. Closing is left to the core, through a
 * scheduled finish. Each callback queued here carries guard_, and Destroy or the destructor closes
 * that guard to silence them.
 */
#include "platform/ads/ad_playback.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <utility>

#include "engine/core/debug.h"

namespace platform {

AdPlayback::AdPlayback(std::shared_ptr<AdNetworkCore> core, AdKind kind, std::string adUnitId, std::uint64_t id,
                       std::vector<std::string> keywords)
    : core_(std::move(core)), kind_(kind), adUnitId_(std::move(adUnitId)), id_(id), keywords_(std::move(keywords)) {}

AdPlayback::~AdPlayback() { guard_->Close(); }

bool AdPlayback::CanShow() const { return stage_.load() == Stage::Ready && !core_->scheduler().isShutDown(); }

void AdPlayback::Destroy() {
  // The exchange lets one caller through even when two destroy the ad at the same time.
  if (stage_.exchange(Stage::Destroyed) == Stage::Destroyed) {
    engine::Debug::LogWarning(fmt::format("LocalAdNetwork: the {} ad {} was already destroyed", AdKindName(kind_), id_));
    return;
  }
  // Close first: this waits for a callback of this ad running on the network's thread, and after
  // it none runs again. Then the screen lets go of the ad if it was showing.
  guard_->Close();
  core_->TakeFromScreen(id_);  // the entry is released here, outside the network's lock
}

std::string AdPlayback::ResponseInfo() const {
  return fmt::format("ResponseInfo: {{ ResponseId: local-{}, Adapter: LocalAdNetwork, Format: {}, AdUnit: {}, "
                     "Keywords: [{}] }}",
                     id_, AdKindName(kind_), adUnitId_, fmt::join(keywords_, ", "));
}

void AdPlayback::Show(const std::shared_ptr<FullScreenAd>& self, RewardCallback onRewardEarned) {
  Stage expected = Stage::Ready;
  // On failure the exchange writes the actual stage into `expected`, which tells a destroyed ad
  // from one already shown. The claim is final: an ad that later fails to open stays Shown and
  // cannot be tried again.
  const bool first = stage_.compare_exchange_strong(expected, Stage::Shown);
  if (!first && expected == Stage::Destroyed) {
    engine::Debug::LogError(fmt::format("LocalAdNetwork: Show on the destroyed {} ad {}; skipped", AdKindName(kind_), id_));
    return;
  }
  if (core_->scheduler().isShutDown()) {
    engine::Debug::LogError(fmt::format("LocalAdNetwork: Show on the {} ad {} after its network was shut down; skipped",
                                        AdKindName(kind_), id_));
    return;
  }
  if (!first) {
    engine::Debug::LogWarning(fmt::format("LocalAdNetwork: the {} ad {} was shown already", AdKindName(kind_), id_));
    // The failure is queued so that its handlers run from the scheduler, not inside Show.
    core_->scheduler().Schedule(
        0.0,
        [self] {
          self->OnAdFullScreenContentFailed.Invoke(AdError{AdError::kAdAlreadyUsed, "The ad has already been shown."});
        },
        guard_);
    return;
  }
  // Showing is asynchronous too: the ad opens on the network's thread.
  core_->scheduler().Schedule(
      0.0, [this, self, onRewardEarned = std::move(onRewardEarned)]() mutable { Open(self, std::move(onRewardEarned)); },
      guard_);
}

void AdPlayback::Open(const std::shared_ptr<FullScreenAd>& self, RewardCallback onRewardEarned) {
  const AdNetworkKnobs knobs = core_->Knobs();
  if (core_->Roll(knobs.failToOpenChance)) {
    self->OnAdFullScreenContentFailed.Invoke(AdError{AdError::kInternalError, "The ad failed to open."});
    return;
  }
  AdNetworkCore::OnScreen entry;
  entry.adId = id_;
  entry.kind = kind_;
  entry.adUnitId = adUnitId_;
  entry.openedAt = core_->scheduler().Now();
  entry.ad = self;
  entry.guard = guard_;
  entry.onRewardEarned = std::move(onRewardEarned);
  // This is where a busy screen is detected; the events below must come after it, as a refused ad
  // raises the failed event alone.
  if (!core_->PutOnScreen(std::move(entry))) {
    self->OnAdFullScreenContentFailed.Invoke(
        AdError{AdError::kAnotherAdShowing, "Another full-screen ad is already on screen."});
    return;
  }
  self->OnAdFullScreenContentOpened.Invoke();
  self->OnAdImpressionRecorded.Invoke();
  if (core_->Roll(knobs.clickChance)) self->OnAdClicked.Invoke();
  if (!core_->presenterAttached()) {
    // The trailing `true` marks the finish as automatic, so Finish drops it if a presenter
    // attaches during the wait.
    core_->ScheduleFinish(id_, core_->ViewerWatches(), core_->ViewSeconds(), true);
  }
}

}  // namespace platform
