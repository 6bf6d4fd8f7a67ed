#pragma once
// PNG pictures written by the game's tools (the card sheet, screenshots): encoded in memory and
// written atomically, so a failed write is reported and never leaves half a picture.
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

/// `rgba` is `height` rows of `stride` bytes, top row first. False with `error` set on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, int stride,
              std::string& error);

}  // namespace game
