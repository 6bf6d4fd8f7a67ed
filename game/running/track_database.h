#pragma once
// The design-time track database: routes, object lists and each stage's basic side, indexed by
// stage independently (each list wraps around on its own).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/running/track_data.h"

namespace engine {
class Resources;
}

namespace game {

class TrackDatabase {
 public:
  std::vector<RouteData> routeData;
  std::vector<TrackObjectData> trackObjectData;
  /// Per stage, the side its gates, items and pads are laid out for (true: angel).
  std::vector<bool> trackBasicType;

  /// routeData[stage mod n] with trackObjectData[stage mod m]. A negative stage counts as 0.
  TrackData GetTrackData(int stage) const;
  bool TrackBasicType(int stage) const;

  struct LoadResult;
  /// Reads and validates the JSON design file; template names are looked up in `templates`.
  static LoadResult Load(const std::filesystem::path& file, const engine::Resources& templates);
  static LoadResult Parse(const std::string& json, const std::string& fileName, const engine::Resources& templates);
};

struct TrackDatabase::LoadResult {
  std::optional<TrackDatabase> database;
  std::string error;  // names the file, the entry and the field
};

}  // namespace game
