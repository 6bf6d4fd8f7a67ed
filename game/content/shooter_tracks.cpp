/*
 * Turns the text of a tracks file into a load result: the JSON is parsed, its shooter section is
 * cut out and passed on as text to TrackDatabase::Parse. Unreadable files, bad JSON and a missing
 * section come back in the result's error.
 */
#include "game/content/shooter_tracks.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "game/content/shooter_templates.h"
#include "game/util/design_file.h"

namespace game::content {

TrackDatabase::LoadResult ParseShooterTracks(const std::string& text, const std::string& fileName) {
  TrackDatabase::LoadResult result;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    result.error = fmt::format("{}: not valid JSON: {}", fileName, e.what());
    return result;
  }
  if (!root.is_object() || !root.contains(kShooterRunsField)) {
    result.error = DesignDataError::At(fileName, "top level", fmt::format("field \"{}\" is missing", kShooterRunsField)).text;
    return result;
  }
  // The section is read by the stages' own reader, so its rules and messages are theirs; the
  // messages name the section after the file.
  engine::World templates(engine::WorldOptions{1, true});
  // Must come before the parse, which checks the section against these templates; the world itself
  // is temporary.
  RegisterShooterTemplates(templates);
  return TrackDatabase::Parse(root[kShooterRunsField].dump(), fmt::format("{}: {}", fileName, kShooterRunsField),
                              templates.resources);
}

TrackDatabase::LoadResult LoadShooterTracks(const std::filesystem::path& file) {
  TrackDatabase::LoadResult result;
  // When reading fails, the error is already in the result returned below.
  if (std::optional<std::string> text = ReadDesignFile(file, result.error)) return ParseShooterTracks(*text, file.string());
  return result;
}

}  // namespace game::content
