/*
 * Turns the JSON ad configuration into four Android unit ids by way of two readers that treat
 * trouble differently. Check stops at the first problem and returns it as a message, while Load
 * logs and carries on, so one bad id costs only its own unit. Both use the same size limit, the
 * same bounded parser and the same id test. Neither calls the other, so a field added to one has
 * to be added to the other by hand.
 */
#include "game/shell/ad_unit_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/bounded_file.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "game/content/asset_paths.h"

namespace game {
namespace {

// An empty view passes, so the caller must settle the length first. The cast matters because
// isdigit is undefined for a negative char.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string ReadId(const nlohmann::json& android, const char* key, const std::filesystem::path& file) {
  auto found = android.find(key);
  if (found == android.end() || found->is_null()) return {};
  if (!found->is_string()) {
    engine::Debug::LogWarning(fmt::format("{}: android.{} is not a string; using the test unit", file.string(), key));
    return {};
  }
  std::string id = found->get<std::string>();
  // An empty text is a valid way to ask for the test unit, so it leaves before the format test,
  // which would reject it and log a warning.
  if (id.empty()) return {};
  if (!IsWellFormedAdUnitId(id)) {
    engine::Debug::LogWarning(
        fmt::format("{}: android.{} \"{}\" is not an ad unit id; using the test unit", file.string(), key, id));
    return {};
  }
  return id;
}

}  // namespace

bool IsWellFormedAdUnitId(std::string_view id) {
  constexpr std::string_view kPrefix = "ca-app-pub-";
  // The length must be 11 + 16 + 1 + 10 = 38 characters. Testing it first keeps the fixed offsets
  // below in range: of the 27 characters after the prefix, 0 to 15 are digits, 16 is the slash and
  // 17 to 26 are digits.
  if (id.size() != kPrefix.size() + 16 + 1 + 10 || id.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view rest = id.substr(kPrefix.size());
  return AllDigits(rest.substr(0, 16)) && rest[16] == '/' && AllDigits(rest.substr(17));
}

std::string AdUnitConfig::Check(const std::filesystem::path& file) {
  std::error_code missing;
  // symlink_status does not follow links, so a dangling link is not mistaken for an absent file
  // and goes on to the read, which reports it.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) return {};
  std::string error;
  std::optional<std::string> text = engine::ReadBoundedFile(file, kMaxFileBytes, error);
  if (!text) return error;
  nlohmann::json root;
  std::string why;
  if (!engine::ParseBoundedJson(*text, root, why, {kMaxFileBytes, 8})) return fmt::format("{}: {}", file.string(), why);
  auto fail = [&](const std::string& where, const std::string& what) {
    return fmt::format("{}: {}: {}", file.string(), where, what);
  };
  if (!root.is_object()) return fail("top level", "must be an object");
  // Unknown keys are refused before "android" is looked up, so a misspelt "andriod" is reported
  // under its own name and not as a missing field.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() == "comment") {
      if (!it->is_string()) return fail("comment", "must be a text");
    } else if (it.key() != "android") {
      return fail(it.key(), "is not a field of the ad configuration (comment, android)");
    }
  }
  auto android = root.find("android");
  if (android == root.end()) return fail("android", "is missing");
  if (!android->is_object()) return fail("android", "must be an object");
  constexpr std::array<std::string_view, 4> kIds{"bannerId", "appOpenId", "interstitialId", "rewardedId"};
  // Only the ids present are checked; one left out is accepted like an empty one. A null is
  // refused here, although ReadId takes it silently.
  for (auto it = android->begin(); it != android->end(); ++it) {
    const std::string where = "android." + it.key();
    if (std::find(kIds.begin(), kIds.end(), it.key()) == kIds.end()) {
      return fail(where, "is not an ad unit field (bannerId, appOpenId, interstitialId, rewardedId)");
    }
    if (!it->is_string()) return fail(where, "must be a text (empty for the test unit)");
    const std::string id = it->get<std::string>();
    if (!id.empty() && !IsWellFormedAdUnitId(id)) {
      return fail(where, fmt::format("\"{}\" is not an ad unit id (ca-app-pub-<16 digits>/<10 digits>)", id));
    }
  }
  return {};
}

AdUnitConfig AdUnitConfig::Load(const std::filesystem::path& file) {
  AdUnitConfig config;
  std::string error;
  std::optional<std::string> text = engine::ReadBoundedFile(file, kMaxFileBytes, error);
  if (!text) {
    engine::Debug::LogWarning(fmt::format("{}; no ad configuration, using the test units", error));
    return config;
  }
  nlohmann::json root;
  if (!engine::ParseBoundedJson(*text, root, error, {kMaxFileBytes, 8}) || !root.is_object()) {
    engine::Debug::LogWarning(fmt::format("{}: not a JSON object; using the test units", file.string()));
    return config;
  }
  auto android = root.find("android");
  // Leaves without a warning, all four ids still empty.
  if (android == root.end() || !android->is_object()) return config;
  config.androidBannerId = ReadId(*android, "bannerId", file);
  config.androidAppOpenId = ReadId(*android, "appOpenId", file);
  config.androidInterstitialId = ReadId(*android, "interstitialId", file);
  config.androidRewardedId = ReadId(*android, "rewardedId", file);
  return config;
}

AdUnitConfig AdUnitConfig::LoadDefault() { return Load(content::AssetPath("ads.json")); }

}  // namespace game
