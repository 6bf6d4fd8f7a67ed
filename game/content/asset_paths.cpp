/*
 * Finds the assets folder by trying candidates in order and taking the first that is an existing
 * directory: HALOHORNS_ASSETS, the folder beside the binary, then the source tree's if the build
 * defines one. The search is repeated on each call.
 */
#include "game/content/asset_paths.h"

#include <cstdlib>
#include <system_error>

namespace game::content {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

bool IsAssets(const std::filesystem::path& p) {
  // With the error code, a path that cannot be examined counts as no folder instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path AssetsFolder() {
  if (const char* env = std::getenv("HALOHORNS_ASSETS"); env && *env && IsAssets(env)) return env;
  if (auto beside = ExecutableFolder() / "assets"; IsAssets(beside)) return beside;
#ifdef HH_SOURCE_ASSETS
  if (std::filesystem::path source = HH_SOURCE_ASSETS; IsAssets(source)) return source;
#endif
  return {};
}

std::filesystem::path AssetPath(std::string_view fileName) {
  std::filesystem::path folder = AssetsFolder();
  return folder.empty() ? std::filesystem::path(fileName) : folder / fileName;
}

}  // namespace game::content
