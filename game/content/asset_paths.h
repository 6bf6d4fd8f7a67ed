#pragma once
// Where the design data is: an "assets" folder next to the binary (the build copies it there),
// else the source tree's (for tests and tools run from a build folder), else HALOHORNS_ASSETS.
#include <filesystem>
#include <string_view>

namespace game::content {

/// The assets folder in use (empty when none is found).
std::filesystem::path AssetsFolder();
/// A file in it; the bare name under the current folder when no assets folder is found.
std::filesystem::path AssetPath(std::string_view fileName);

}  // namespace game::content
