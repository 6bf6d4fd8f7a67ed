/*
 * Encodes the pixels into a memory string first, so an encoding failure returns before the target
 * file is touched.
 */
#include "game/util/png_file.h"

#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include "engine/core/atomic_file.h"

namespace game {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, int stride,
              std::string& error) {
  std::string png;
  // Captures nothing, so it converts to stb's plain function pointer; the string arrives through
  // `context`.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba, stride) == 0) {
    error = fmt::format("{}: the picture could not be encoded", file.string());
    return false;
  }
  return engine::WriteFileAtomically(file, png, error);
}

}  // namespace game
