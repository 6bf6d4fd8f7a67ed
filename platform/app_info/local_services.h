#pragma once
// The desktop's and the tests' set of services, built from one set of options that carries every
// knob (the app fills it from its command line).
//
// The local implementations stay reachable through `local`, for what only they offer: knobs,
// presenter hooks, message injection, recorded impacts, the reachability override. In synchronous
// mode Pump/AdvanceTime drive every service, in a fixed order: ads, consent, push, review.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/local_ad_network.h"
#include "platform/app_info/services.h"
#include "platform/consent/local_consent_module.h"
#include "platform/haptics/local_haptics.h"
#include "platform/push/local_push_client.h"
#include "platform/reachability/desktop_reachability.h"
#include "platform/review/local_review_service.h"

namespace platform {

struct LocalServiceOptions {
  ServiceMode mode = ServiceMode::Threaded;
  /// Seeds the ad network's rolls and the push token.
  std::uint64_t seed = 1;
  AdNetworkKnobs ads;
  ConsentKnobs consent;
  PushKnobs push;
  ReviewKnobs review;
  /// Forced NotReachable (the --offline flag): loads, consent updates and review requests fail.
  bool offline = false;
  /// Forces another reachability. Unset and not offline: threaded mode reads the machine's
  /// interfaces; synchronous mode is on a LAN, so a seeded test never depends on the machine.
  std::optional<engine::NetworkReachability> reachability;
  /// Holds the consent module's file; empty: the user's data folder (next to the save).
  std::filesystem::path dataFolder;
  std::string applicationId = "com.halohorns.game";
};

struct LocalServices : Services {
  struct Local {
    std::shared_ptr<LocalAdNetwork> ads;
    std::shared_ptr<LocalConsentModule> consent;
    std::shared_ptr<LocalPushClient> push;
    std::shared_ptr<LocalReviewService> review;
    std::shared_ptr<LocalHaptics> haptics;
    std::shared_ptr<DesktopReachability> reachability;
  } local;
  ServiceMode mode = ServiceMode::Threaded;

  /// Synchronous mode: runs every service's due callbacks; returns how many ran.
  std::size_t Pump();
  /// Synchronous mode: moves every service's clock forward by `seconds`.
  std::size_t AdvanceTime(double seconds);
};

LocalServices MakeLocalServices(const LocalServiceOptions& options = {});

/// $XDG_DATA_HOME/halohorns, else ~/.local/share/halohorns: where the save lives.
std::filesystem::path DefaultDataFolder();
/// The consent module's file in a data folder.
std::filesystem::path ConsentFileIn(const std::filesystem::path& dataFolder);

}  // namespace platform
