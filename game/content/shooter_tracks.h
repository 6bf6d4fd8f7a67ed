#pragma once
// The shooter runs of the tracks file. They sit in its "shooterRuns" object, which holds the same
// three lists as the file's stages ("routes", "trackObjects", "trackBasicType") and is checked the
// same way, against the shooter templates. The game's own stages read only the top-level lists,
// so they never pick a shooter run, and shooter runs never pick a stage.
#include <filesystem>
#include <string>

#include "game/running/track_database.h"

namespace game::content {

inline constexpr const char* kShooterRunsField = "shooterRuns";

/// Reads the file's shooter runs; a missing section or a bad entry is an error naming the file,
/// the entry and the field ("tracks.json: shooterRuns: routes[0].route[1]: ...").
TrackDatabase::LoadResult LoadShooterTracks(const std::filesystem::path& file);
TrackDatabase::LoadResult ParseShooterTracks(const std::string& text, const std::string& fileName);

}  // namespace game::content
