#pragma once
// A debug aid for the desk: asks the world's device services for one test ad, dialog or card at
// start-up, so its overlay (or, headless, what the knobs make of it) can be seen without the
// game reaching that point. Everything the services report is logged ("Showcase: ...").
// Callbacks hop to the main thread through the world's queue, as the game's own handlers do.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace app::desk {

enum class ShowcaseItem {
  Interstitial,
  Rewarded,
  RewardedInterstitial,
  AppOpen,
  Banner,
  Consent,
  PrivacyOptions,
  Review,
};

/// "interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner", "consent",
/// "privacy-options", "review".
const std::vector<std::string>& ShowcaseItemNames();
std::optional<ShowcaseItem> ParseShowcaseItem(std::string_view name);

/// Starts it now; the world keeps what it needs (ads, the banner, the review manager) until it
/// is destroyed. False (logged) when the world has no such service.
bool StartShowcase(engine::World& world, ShowcaseItem item);

}  // namespace app::desk
