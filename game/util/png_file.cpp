#include "game/util/png_file.h"

#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include "engine/core/atomic_file.h"

namespace game {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, int stride,
              std::string& error) {
  // Screenshots and contact sheets are read by people and tests, not shipped: a quick, light
  // deflate (stb's default 8 took longer than drawing the first frame) and one fixed row filter
  // instead of trying all five on every row.
  stbi_write_png_compression_level = 2;
  stbi_write_force_png_filter = 4;  // Paeth: the best single filter for rendered pictures
  std::string png;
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
