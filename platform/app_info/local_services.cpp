/*
 * Builds the local device services from one set of options and moves their clocks together in
 * synchronous mode. Each service is created under `local` with its concrete type, then shared
 * through the outer members, so both refer to the same object. Ads, consent and review share one
 * connectivity check, which is why the reachability is made first.
 */
#include "platform/app_info/local_services.h"

#include <utility>

#include "engine/core/debug.h"
#include "platform/save/save_store.h"

namespace platform {

// The folder of the default save path, so consent.json sits beside the save unless the options
// name another folder.
std::filesystem::path DefaultDataFolder() { return SaveStore::DefaultPath().parent_path(); }

std::filesystem::path ConsentFileIn(const std::filesystem::path& dataFolder) { return dataFolder / "consent.json"; }

LocalServices MakeLocalServices(const LocalServiceOptions& options) {
  LocalServices services;
  auto& local = services.local;

  DesktopReachabilityOptions reach;
  // `offline` wins over an explicit reachability. Synchronous mode with neither gets a fixed LAN
  // answer, so a test does not depend on the machine's network; threaded mode with neither sets no
  // override.
  if (options.offline) {
    reach.override = engine::NetworkReachability::NotReachable;
  } else if (options.reachability) {
    reach.override = options.reachability;
  } else if (options.mode == ServiceMode::Synchronous) {
    reach.override = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  local.reachability = std::make_shared<DesktopReachability>(reach);
  // The services ask on their own threads; a weak share lets them outlive the reachability.
  std::function<bool()> online = [weak = std::weak_ptr<DesktopReachability>(local.reachability)] {
    auto reachability = weak.lock();
    // Once the reachability has been destroyed the answer is online, so a service that outlives it
    // does not start failing for lack of a network.
    return !reachability || IsReachable(reachability->Current());
  };

  AdNetworkOptions ads;
  ads.mode = options.mode;
  ads.seed = options.seed;
  ads.knobs = options.ads;
  ads.networkAvailable = online;
  local.ads = std::make_shared<LocalAdNetwork>(std::move(ads));

  ConsentOptions consent;
  consent.mode = options.mode;
  consent.stateFile = ConsentFileIn(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder);
  consent.knobs = options.consent;
  consent.networkAvailable = online;
  local.consent = std::make_shared<LocalConsentModule>(std::move(consent));

  PushOptions push;
  push.mode = options.mode;
  // A different stream from the ad network's, still fixed by the one seed.
  push.seed = options.seed ^ 0x50757368546f6b6eull;
  push.knobs = options.push;
  push.applicationId = options.applicationId;
  local.push = std::make_shared<LocalPushClient>(std::move(push));

  ReviewOptions review;
  review.mode = options.mode;
  review.knobs = options.review;
  review.networkAvailable = online;
  local.review = std::make_shared<LocalReviewService>(std::move(review));

  local.haptics = std::make_shared<LocalHaptics>();

  services.ads = local.ads;
  services.consent = local.consent;
  services.push = local.push;
  services.review = local.review;
  services.haptics = local.haptics;
  services.reachability = local.reachability;
  services.mode = options.mode;
  return services;
}

std::size_t LocalServices::Pump() { return AdvanceTime(0.0); }

std::size_t LocalServices::AdvanceTime(double seconds) {
  if (mode != ServiceMode::Synchronous) {
    engine::Debug::LogWarning("LocalServices: Pump and AdvanceTime drive the synchronous mode only; skipped");
    return 0;
  }
  std::size_t ran = 0;
  // The services step one after another, not interleaved: in AdvanceTime(5) an ad callback due
  // after 4 seconds runs before the consent clock has moved at all. The null checks let a partly
  // filled set advance too.
  if (local.ads) ran += local.ads->AdvanceTime(seconds);
  if (local.consent) ran += local.consent->AdvanceTime(seconds);
  if (local.push) ran += local.push->AdvanceTime(seconds);
  if (local.review) ran += local.review->AdvanceTime(seconds);
  return ran;
}

}  // namespace platform
