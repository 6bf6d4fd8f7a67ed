#pragma once
// The publisher's production ad unit ids, read from a configuration file (assets/ads.json) so
// that no production id is ever compiled into the game. A missing file, a missing or empty entry
// or a malformed id leaves that unit empty: the manager then serves the network's test units.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

struct AdUnitConfig {
  std::string androidBannerId;
  std::string androidAppOpenId;
  std::string androidInterstitialId;
  std::string androidRewardedId;

  /// The configuration is a few hundred bytes.
  static constexpr std::size_t kMaxFileBytes = 64u << 10;

  /// Checks the file strictly, for the start-up: a regular file of at most kMaxFileBytes, a JSON
  /// object with only "comment" (text) and "android" (an object of the four id fields, each empty
  /// or a well-formed id). Empty when it is good or absent; else one message naming the file and
  /// the field.
  static std::string Check(const std::filesystem::path& file);
  /// Reads the file; problems are logged (warning) and leave the affected ids empty.
  static AdUnitConfig Load(const std::filesystem::path& file);
  /// The configuration shipped with the game (game::content::AssetPath("ads.json")).
  static AdUnitConfig LoadDefault();
};

/// "ca-app-pub-" followed by a 16-digit publisher number, "/" and a 10-digit unit number.
bool IsWellFormedAdUnitId(std::string_view id);

}  // namespace game
