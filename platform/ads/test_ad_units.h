#pragma once
// The ad network's public test unit identifiers: they always serve test ads, so development
// builds never count real impressions. The network treats them like any other unit.
#include <string_view>

namespace platform::test_ad_units {

inline constexpr std::string_view kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
inline constexpr std::string_view kAppOpen = "ca-app-pub-3940256099942544/9257395921";

}  // namespace platform::test_ad_units
