#pragma once
// The smaller copies of a picture that a GPU samples when it is drawn small: each level half the
// one before (rounded down, at least one pixel) down to 1 x 1, every pixel the mean of the 2 x 2
// block above it. Made here rather than by the GL driver, whose mipmap generation on the
// software rasteriser compiles a blit the first time it meets each size (40 ms stalls mid-run)
// and takes a few milliseconds per card after that.
#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height x channels, rows in the source's order
};

/// Levels 1 and down (level 0 is the picture itself) of a `width` x `height` picture with
/// `channels` bytes per pixel. Empty for a 1 x 1 picture or one without pixels.
std::vector<MipLevel> MipChain(const std::uint8_t* pixels, int width, int height, int channels);

}  // namespace engine
