/*
 * Simulates a banner ad: a load waits out its latency, then fills or fails, and a filled banner on
 * view raises its impression, paid and click events. LoadAd, Show, Click and ClosePage raise no
 * event themselves but queue a task on the core's scheduler. Each task holds a share of the banner
 * and runs inside guard_, which Destroy closes. mutex_ covers the flags and counters and is
 * released before handlers are invoked, so a handler may call back into the banner.
 */
#include "platform/ads/local_banner_view.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/debug.h"

namespace platform {

LocalBannerView::LocalBannerView(std::shared_ptr<AdNetworkCore> core, std::string adUnitId, AdSize size,
                                 AdPosition position, std::uint64_t id)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position), id_(id) {}

LocalBannerView::~LocalBannerView() { guard_->Close(); }

// Locks mutex_ itself, which is not recursive, so callers must use it before taking the lock.
bool LocalBannerView::Usable(const char* operation) const {
  std::lock_guard lock(mutex_);
  if (!destroyed_) return true;
  engine::Debug::LogWarning(fmt::format("LocalAdNetwork: {} on the destroyed banner {}; skipped", operation, id_));
  return false;
}

void LocalBannerView::LoadAd(const AdRequest& request) {
  if (!Usable("LoadAd")) return;
  std::uint64_t loadNumber = 0;
  {
    std::lock_guard lock(mutex_);
    loadNumber = ++loads_;
  }
  // An empty id waits for nothing, yet its failure still goes through the scheduler, so
  // OnBannerAdLoadFailed does not fire inside LoadAd.
  const double latency = adUnitId_.empty() ? 0.0 : core_->Knobs().loadLatencySeconds;
  core_->scheduler().Schedule(
      latency, [self = shared_from_this(), loadNumber, keywords = request.keywords]() mutable {
        self->Complete(loadNumber, std::move(keywords));
      },
      guard_);
}

void LocalBannerView::Complete(std::uint64_t loadNumber, std::vector<std::string> keywords) {
  {
    std::lock_guard lock(mutex_);
    // With two loads under way loads_ is 2: the task carrying 1 returns here without an event, and
    // the one carrying 2 answers.
    if (loadNumber != loads_) return;
  }
  std::optional<AdError> error;
  const AdNetworkKnobs knobs = core_->Knobs();
  // The order matters: a request without an id or a network fails before the fill roll is made. A
  // failed refill leaves loaded_ and responseInfo_ from an earlier fill in place.
  if (adUnitId_.empty()) {
    error = AdError{AdError::kInvalidRequest, "Invalid request: the ad unit id is empty."};
  } else if (!core_->NetworkAvailable()) {
    error = AdError{AdError::kNetworkError, "Network error: the device is offline."};
  } else if (!core_->Roll(knobs.fillRate)) {
    error = AdError{knobs.noFillCode, knobs.noFillMessage};
  }
  if (error) {
    OnBannerAdLoadFailed.Invoke(*error);
    return;
  }
  bool visible = false;
  {
    std::lock_guard lock(mutex_);
    loaded_ = true;
    impressionRecorded_ = false;
    visible = visible_;
    responseInfo_ = fmt::format("ResponseInfo: {{ ResponseId: local-banner-{}-{}, Adapter: LocalAdNetwork, "
                                "Format: banner, AdUnit: {}, Keywords: [{}] }}",
                                id_, loadNumber, adUnitId_, fmt::join(keywords, ", "));
  }
  OnBannerAdLoaded.Invoke();
  // `visible` was read before the loaded handlers ran. RecordImpression checks the state again, so
  // a handler that hides or destroys the banner prevents the impression.
  if (visible) RecordImpression();
}

void LocalBannerView::RecordImpression() {
  {
    std::lock_guard lock(mutex_);
    if (impressionRecorded_ || !loaded_ || !visible_ || destroyed_) return;
    impressionRecorded_ = true;
  }
  const AdNetworkKnobs knobs = core_->Knobs();
  OnAdImpressionRecorded.Invoke();
  OnAdPaid.Invoke(AdValue{knobs.paidValueMicros, knobs.currencyCode, AdValue::Precision::Estimated});
  if (core_->Roll(knobs.clickChance)) OnAdClicked.Invoke();
}

void LocalBannerView::Show() {
  if (!Usable("Show")) return;
  bool owesImpression = false;
  {
    std::lock_guard lock(mutex_);
    visible_ = true;
    // True for a banner filled while hidden. Two quick Show calls may queue two tasks, but the
    // second finds impressionRecorded_ set and does nothing.
    owesImpression = loaded_ && !impressionRecorded_;
  }
  if (owesImpression) {
    core_->scheduler().Schedule(0.0, [self = shared_from_this()] { self->RecordImpression(); }, guard_);
  }
}

void LocalBannerView::Hide() {
  if (!Usable("Hide")) return;
  std::lock_guard lock(mutex_);
  visible_ = false;
}

void LocalBannerView::Destroy() {
  if (!Usable("Destroy")) return;
  // Waits for a running callback of this banner; none runs afterwards.
  guard_->Close();
  // Locked only after Close() returns: a running callback may need mutex_ to finish, so waiting
  // for it with the lock held would deadlock.
  std::lock_guard lock(mutex_);
  destroyed_ = true;
  visible_ = false;
}

bool LocalBannerView::IsVisible() const {
  std::lock_guard lock(mutex_);
  return visible_;
}

bool LocalBannerView::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

std::string LocalBannerView::GetResponseInfo() const {
  std::lock_guard lock(mutex_);
  return responseInfo_;
}

bool LocalBannerView::Click() {
  std::uint64_t page = 0;
  {
    std::lock_guard lock(mutex_);
    if (destroyed_ || !loaded_ || !visible_ || pageOpen_) return false;
    pageOpen_ = true;
    page = ++pages_;
  }
  core_->scheduler().Schedule(0.0, [self = shared_from_this()] {
    self->OnAdClicked.Invoke();
    self->OnAdFullScreenContentOpened.Invoke();
  }, guard_);
  if (!core_->presenterAttached()) {
    core_->scheduler().Schedule(core_->ViewSeconds(), [self = shared_from_this(), page] {
      bool current = false;
      {
        std::lock_guard lock(self->mutex_);
        // If page 1 is closed by hand and page 2 opens before the first timer fires, pages_ is 2
        // and `page` is 1, so the newer page stays open.
        current = self->pageOpen_ && self->pages_ == page;
      }
      if (current) self->ClosePage();
    }, guard_);
  }
  return true;
}

bool LocalBannerView::ClosePage() {
  {
    std::lock_guard lock(mutex_);
    if (!pageOpen_) return false;
    pageOpen_ = false;
  }
  core_->scheduler().Schedule(0.0, [self = shared_from_this()] { self->OnAdFullScreenContentClosed.Invoke(); },
                              guard_);
  return true;
}

bool LocalBannerView::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

BannerState LocalBannerView::State() const {
  std::lock_guard lock(mutex_);
  return BannerState{id_, adUnitId_, size_, position_, loaded_, visible_, pageOpen_};
}

}  // namespace platform
