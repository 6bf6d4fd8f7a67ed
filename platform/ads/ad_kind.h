#pragma once
// The five formats the ad network serves.
#include <string_view>

namespace platform {

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// "banner", "interstitial", "rewarded", "rewarded interstitial" or "app open".
std::string_view AdKindName(AdKind kind);
/// The kinds that pay a reward when watched to the end.
constexpr bool IsRewardedKind(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

}  // namespace platform
