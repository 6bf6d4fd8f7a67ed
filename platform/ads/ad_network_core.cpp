/*
 * Keeps the state that local ads share: knobs, seeded rolls, ids and the single screen slot, with
 * callbacks timed by the scheduler. An ad enters the slot through PutOnScreen, and whoever takes
 * the entry out owns it, so a showing is finished at most once. mutex_ guards everything except
 * the scheduler and networkAvailable_. It is not recursive, so methods release it before they call
 * one another or raise an ad event.
 */
#include "platform/ads/ad_network_core.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/debug.h"

namespace platform {
namespace {

constexpr double kThreadedViewSeconds = 5.0;

double ClampChance(double value, const char* name) {
  if (value >= 0.0 && value <= 1.0) return value;
  const double clamped = value > 1.0 ? 1.0 : 0.0;  // NaN lands on 0
  engine::Debug::LogWarning(fmt::format("LocalAdNetwork: {} {} is outside 0..1; using {}", name, value, clamped));
  return clamped;
}

double NotNegative(double value, const char* name) {
  // Testing for >= 0 instead of < 0 sends NaN to the fallback too, since a comparison with NaN is
  // false.
  if (value >= 0.0) return value;
  engine::Debug::LogWarning(fmt::format("LocalAdNetwork: {} {} is negative; using 0", name, value));
  return 0.0;
}

}  // namespace

AdNetworkKnobs SanitisedKnobs(AdNetworkKnobs knobs) {
  knobs.fillRate = ClampChance(knobs.fillRate, "fill rate");
  knobs.failToOpenChance = ClampChance(knobs.failToOpenChance, "fail-to-open chance");
  knobs.clickChance = ClampChance(knobs.clickChance, "click chance");
  knobs.loadLatencySeconds = NotNegative(knobs.loadLatencySeconds, "load latency");
  knobs.initLatencySeconds = NotNegative(knobs.initLatencySeconds, "initialisation latency");
  if (knobs.viewSeconds) knobs.viewSeconds = NotNegative(*knobs.viewSeconds, "view time");
  knobs.adSeconds = NotNegative(knobs.adSeconds, "ad length");
  knobs.closeButtonDelaySeconds = NotNegative(knobs.closeButtonDelaySeconds, "close button delay");
  return knobs;
}

AdNetworkCore::AdNetworkCore(const AdNetworkOptions& options)
    : scheduler_(options.mode, "LocalAdNetwork"),
      networkAvailable_(options.networkAvailable),
      knobs_(SanitisedKnobs(options.knobs)),
      random_(options.seed) {}

void AdNetworkCore::Shutdown() {
  scheduler_.Shutdown();
  std::optional<OnScreen> left;
  {
    std::lock_guard lock(mutex_);
    // Destroying an AdPlayback closes its guard, which waits for a running callback, and such a
    // callback may need mutex_.
    left.swap(screen_);
  }
  // `left` (which may hold the last share of an ad) is released outside the lock.
}

AdNetworkKnobs AdNetworkCore::Knobs() const {
  std::lock_guard lock(mutex_);
  return knobs_;
}

void AdNetworkCore::SetKnobs(AdNetworkKnobs knobs) {
  knobs = SanitisedKnobs(std::move(knobs));
  std::lock_guard lock(mutex_);
  knobs_ = std::move(knobs);
}

double AdNetworkCore::ViewSeconds() const {
  std::lock_guard lock(mutex_);
  if (knobs_.viewSeconds) return *knobs_.viewSeconds;
  return scheduler_.mode() == ServiceMode::Threaded ? kThreadedViewSeconds : 0.0;
}

std::uint64_t AdNetworkCore::NextId() {
  std::lock_guard lock(mutex_);
  return nextId_++;
}

bool AdNetworkCore::Roll(double chance) {
  // Certain outcomes leave the seeded sequence untouched, so a knob at 0 or 1 does not shift later
  // rolls.
  if (chance <= 0.0) return false;
  if (chance >= 1.0) return true;
  std::lock_guard lock(mutex_);
  // value() includes 1, so "below" keeps a chance of 0.5 at one half.
  return static_cast<double>(random_.value()) < chance;
}

bool AdNetworkCore::ViewerWatches() {
  switch (Knobs().viewer) {
    case ViewerBehaviour::Watch: return true;
    case ViewerBehaviour::Close: return false;
    case ViewerBehaviour::Random: return Roll(0.5);
  }
  return true;
}

bool AdNetworkCore::NetworkAvailable() const { return !networkAvailable_ || networkAvailable_(); }

bool AdNetworkCore::PutOnScreen(OnScreen entry) {
  std::lock_guard lock(mutex_);
  if (screen_) return false;
  screen_ = std::move(entry);
  return true;
}

std::optional<AdNetworkCore::OnScreen> AdNetworkCore::TakeFromScreen(std::uint64_t adId) {
  std::lock_guard lock(mutex_);
  if (!screen_ || screen_->adId != adId) return std::nullopt;
  std::optional<OnScreen> taken;
  // Swapping with an empty optional clears the slot; moving from screen_ would leave it engaged
  // with a hollow entry, and the next ad would be refused.
  taken.swap(screen_);
  return taken;
}

std::optional<ShownAd> AdNetworkCore::Shown() const {
  const double now = scheduler_.Now();
  std::lock_guard lock(mutex_);
  if (!screen_) return std::nullopt;
  const double elapsed = now - screen_->openedAt;
  ShownAd shown;
  shown.adId = screen_->adId;
  shown.kind = screen_->kind;
  shown.adUnitId = screen_->adUnitId;
  shown.rewarded = IsRewardedKind(screen_->kind);
  shown.secondsLeft = std::max(0.0, knobs_.adSeconds - elapsed);
  // With a 5 s ad and a 2 s close delay, 1 s in is too early and 3 s in may close. The second test
  // lets an ad shorter than the delay close once its countdown ends.
  shown.canClose = elapsed >= knobs_.closeButtonDelaySeconds || shown.secondsLeft <= 0.0;
  return shown;
}

std::shared_ptr<LifetimeGuard> AdNetworkCore::GuardOnScreen(std::uint64_t adId) const {
  std::lock_guard lock(mutex_);
  if (!screen_ || screen_->adId != adId) return nullptr;
  return screen_->guard;
}

void AdNetworkCore::ScheduleFinish(std::uint64_t adId, bool watched, double delaySeconds, bool automatic) {
  std::shared_ptr<LifetimeGuard> guard = GuardOnScreen(adId);
  if (!guard) return;
  // The callback holds the core weakly because the core owns the scheduler that stores it; a
  // shared pointer would form a cycle. Passing the ad's guard ties the callback to the ad, so
  // destroying the ad silences it.
  scheduler_.Schedule(
      delaySeconds,
      [weak = weak_from_this(), adId, watched, automatic] {
        if (auto core = weak.lock()) core->Finish(adId, watched, automatic);
      },
      std::move(guard));
}

void AdNetworkCore::Finish(std::uint64_t adId, bool watched, bool automatic) {
  // A presenter attached since the scheduling takes over the decision, and the ad stays on screen
  // for it to end.
  if (automatic && presenterAttached()) return;
  std::optional<OnScreen> entry = TakeFromScreen(adId);
  if (!entry) return;  // already closed, or destroyed while on screen
  // The slot is already empty here, so a handler may show the next ad. Payment and reward come
  // before the closed event, and `entry` keeps the ad alive through all three.
  if (watched) {
    const AdNetworkKnobs knobs = Knobs();
    entry->ad->OnAdPaid.Invoke(AdValue{knobs.paidValueMicros, knobs.currencyCode, AdValue::Precision::Estimated});
    if (IsRewardedKind(entry->kind) && entry->onRewardEarned) {
      entry->onRewardEarned(Reward{knobs.rewardType, knobs.rewardAmount});
    }
  }
  entry->ad->OnAdFullScreenContentClosed.Invoke();
}

bool AdNetworkCore::ScheduleClick(std::uint64_t adId) {
  std::shared_ptr<LifetimeGuard> guard = GuardOnScreen(adId);
  if (!guard) return false;
  scheduler_.Schedule(
      0.0,
      [weak = weak_from_this(), adId] {
        if (auto core = weak.lock()) core->Click(adId);
      },
      std::move(guard));
  return true;
}

void AdNetworkCore::Click(std::uint64_t adId) {
  std::shared_ptr<FullScreenAd> ad;
  {
    std::lock_guard lock(mutex_);
    if (!screen_ || screen_->adId != adId) return;
    // Copying the share keeps the ad alive while the event runs after the lock is released, so a
    // handler can call back into the core without deadlocking.
    ad = screen_->ad;
  }
  ad->OnAdClicked.Invoke();
}

bool AdNetworkCore::presenterAttached() const {
  std::lock_guard lock(mutex_);
  return presenterAttached_;
}

void AdNetworkCore::set_presenterAttached(bool attached) {
  std::lock_guard lock(mutex_);
  presenterAttached_ = attached;
}

}  // namespace platform
