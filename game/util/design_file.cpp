/*
 * Reads through the engine's bounded reader, capped at kMaxDesignFileBytes, passing its error back
 * unchanged.
 */
#include "game/util/design_file.h"

#include "engine/core/bounded_file.h"

namespace game {

std::optional<std::string> ReadDesignFile(const std::filesystem::path& file, std::string& error) {
  return engine::ReadBoundedFile(file, kMaxDesignFileBytes, error);
}

}  // namespace game
