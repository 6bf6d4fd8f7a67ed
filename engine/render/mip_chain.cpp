/*
 * Builds each level by averaging 2 x 2 blocks of the one before it, so only the first level reads
 * the caller's pixels.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>

namespace engine {

std::vector<MipLevel> MipChain(const std::uint8_t* pixels, int width, int height, int channels) {
  std::vector<MipLevel> levels;
  if (!pixels || width <= 0 || height <= 0 || channels <= 0) return levels;
  int count = 0;
  // A 5 x 3 picture halves 5, 2, 1 and so has two levels, 2 x 1 and 1 x 1.
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  levels.reserve(static_cast<std::size_t>(count));  // `src` below points into the last level
  const std::uint8_t* src = pixels;
  int sw = width, sh = height;
  while (sw > 1 || sh > 1) {
    MipLevel level;
    level.width = std::max(1, sw / 2);
    level.height = std::max(1, sh / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * channels);
    const auto at = [&](int x, int y, int c) {
      // A side already one pixel long has nothing to pair with: it averages with itself.
      x = std::min(x, sw - 1);
      y = std::min(y, sh - 1);
      return static_cast<unsigned>(src[(static_cast<std::size_t>(y) * sw + x) * channels + c]);
    };
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        for (int c = 0; c < channels; ++c) {
          // On an odd side longer than one, the last row or column belongs to no block: a width of
          // 5 gives 2 pixels, made from columns 0 to 3.
          const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                               at(2 * x + 1, 2 * y + 1, c);
          *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    levels.push_back(std::move(level));
    src = levels.back().pixels.data();
    sw = levels.back().width;
    sh = levels.back().height;
  }
  return levels;
}

}  // namespace engine
