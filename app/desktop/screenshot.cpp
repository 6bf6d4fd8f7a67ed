#include "app/desktop/screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/debug.h"
#include "game/util/png_file.h"

namespace app::desktop {

bool WriteScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    engine::Debug::LogError(fmt::format("No screenshot: the window has no pixels ({} x {})", width, height));
    return false;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; PNG wants the top row first.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  // The window is opaque; a stray alpha below 1 must not make the picture see-through.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::string error;
  if (!game::WritePng(path, width, height, flipped.data(), static_cast<int>(row), error)) {
    engine::Debug::LogError(fmt::format("The screenshot cannot be written: {}", error));
    return false;
  }
  return true;
}

}  // namespace app::desktop
