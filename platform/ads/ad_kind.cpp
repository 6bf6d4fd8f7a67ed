/*
 * Turns an ad kind into the lower-case words used in log and response text; a value outside the
 * enum gives "unknown".
 */
#include "platform/ads/ad_kind.h"

namespace platform {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::RewardedInterstitial: return "rewarded interstitial";
    case AdKind::AppOpen: return "app open";
  }
  return "unknown";
}

}  // namespace platform
