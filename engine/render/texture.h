#pragma once
// An RGBA8 picture in memory. Every change bumps `version`, so the renderer knows to upload it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
 public:
  Texture2D(int width, int height, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  std::uint64_t version() const { return version_; }

  /// Pixels row by row from the bottom row up, 4 bytes each (r, g, b, a).
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }

  /// Out-of-range coordinates are ignored (set) or give clear (get).
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);
  /// Marks the pixels changed after writing through mutablePixels() or SetPixel.
  void Apply() { ++version_; }

  /// How the renderer samples the picture (settings, not pixel changes: no version bump).
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

 private:
  int width_;
  int height_;
  std::string name_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
