#pragma once
// The publisher's production ad unit ids, read from a configuration file (assets/ads.json) so
// that no production id is ever compiled into the game. A missing file, a missing or empty entry
// or a malformed id leaves that unit empty: the manager then serves the network's test units.
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

struct AdUnitConfig {
  std::string androidBannerId;
  std::string androidAppOpenId;
  std::string androidInterstitialId;
  std::string androidRewardedId;

  /// Reads the file; problems are logged (warning) and leave the affected ids empty.
  static AdUnitConfig Load(const std::filesystem::path& file);
  /// The configuration shipped with the game (game::content::AssetPath("ads.json")).
  static AdUnitConfig LoadDefault();
};

/// "ca-app-pub-" followed by a 16-digit publisher number, "/" and a 10-digit unit number.
bool IsWellFormedAdUnitId(std::string_view id);

}  // namespace game
