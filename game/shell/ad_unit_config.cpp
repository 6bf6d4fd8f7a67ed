#include "game/shell/ad_unit_config.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "game/content/asset_paths.h"

namespace game {
namespace {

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
  if (id.size() != kPrefix.size() + 16 + 1 + 10 || id.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view rest = id.substr(kPrefix.size());
  return AllDigits(rest.substr(0, 16)) && rest[16] == '/' && AllDigits(rest.substr(17));
}

AdUnitConfig AdUnitConfig::Load(const std::filesystem::path& file) {
  AdUnitConfig config;
  std::ifstream in(file);
  if (!in) {
    engine::Debug::LogWarning(fmt::format("{}: no ad configuration; using the test units", file.string()));
    return config;
  }
  nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded() || !root.is_object()) {
    engine::Debug::LogWarning(fmt::format("{}: not a JSON object; using the test units", file.string()));
    return config;
  }
  auto android = root.find("android");
  if (android == root.end() || !android->is_object()) return config;
  config.androidBannerId = ReadId(*android, "bannerId", file);
  config.androidAppOpenId = ReadId(*android, "appOpenId", file);
  config.androidInterstitialId = ReadId(*android, "interstitialId", file);
  config.androidRewardedId = ReadId(*android, "rewardedId", file);
  return config;
}

AdUnitConfig AdUnitConfig::LoadDefault() { return Load(content::AssetPath("ads.json")); }

}  // namespace game
