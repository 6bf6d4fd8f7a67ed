#pragma once
// An RGBA8 picture in memory. Every change bumps `version`, so the renderer knows to upload it.
// A deferred picture is painted the first time anything reads or writes its pixels: a game with
// many code-painted pictures comes up without painting the ones no screen shows yet.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
 public:
  Texture2D(int width, int height, std::string name = {});
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  /// Fills `out` (sized width x height x 4, zeroed) with the picture, rows bottom-up.
  using Painter = std::function<void(std::vector<std::uint8_t>& out)>;
  /// A picture that `painter` paints on first use of its pixels: once, on the thread that asks
  /// first (one asking meanwhile waits for it), so it must not depend on when that happens.
  static std::shared_ptr<Texture2D> Deferred(int width, int height, std::string name, Painter painter);
  /// False while a deferred picture waits for its first use.
  bool painted() const { return painted_.load(std::memory_order_acquire); }
  /// Paints a deferred picture now (nothing if it already is).
  void EnsurePainted() const {
    if (!painted()) PaintNow();
  }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  std::uint64_t version() const { return version_; }

  /// Pixels row by row from the bottom row up, 4 bytes each (r, g, b, a).
  const std::vector<std::uint8_t>& pixels() const {
    EnsurePainted();
    return pixels_;
  }
  std::vector<std::uint8_t>& mutablePixels() {
    EnsurePainted();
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
  void PaintNow() const;

  int width_;
  int height_;
  std::string name_;
  // Written once by the painter of a deferred picture, under paintOnce_.
  mutable std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  mutable Painter painter_;
  mutable std::once_flag paintOnce_;
  mutable std::atomic<bool> painted_{true};
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
