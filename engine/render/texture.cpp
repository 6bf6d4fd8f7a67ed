/*
 * Keeps a picture as RGBA bytes, four per pixel, that either exist from construction or are
 * produced by a painter on first use. A deferred texture gives up its buffer and marks itself
 * unpainted, so pixel access has to go through EnsurePainted before indexing pixels_.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

// Sizes below 1 become 1, so the buffer holds at least one pixel.
Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::Deferred(int width, int height, std::string name, Painter painter) {
  auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
  if (!painter) return texture;
  // The zeroed pixels wait for the painter: a picture never shown costs no memory.
  std::vector<std::uint8_t>().swap(texture->pixels_);
  texture->painter_ = std::move(painter);
  texture->painted_.store(false, std::memory_order_release);
  return texture;
}

void Texture2D::PaintNow() const {
  // Threads arriving together wait here for one painter run; if it throws, the next call starts
  // again from zeroed pixels.
  std::call_once(paintOnce_, [this] {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    painter_(pixels_);
    // A painter that sized the pixels wrongly must not leave a picture the renderer misreads.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    painter_ = nullptr;  // lets go of what it captured
    // Stored last, with release order, so a thread that reads true with acquire also sees the
    // finished pixels.
    painted_.store(true, std::memory_order_release);
  });
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  EnsurePainted();
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  // Clamps before scaling, so 1.7 stores 255 instead of wrapping; 0.2 stores 51.
  auto byte = [](float f) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); };
  pixels_[i] = byte(c.r);
  pixels_[i + 1] = byte(c.g);
  pixels_[i + 2] = byte(c.b);
  pixels_[i + 3] = byte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  EnsurePainted();
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

void Texture2D::Fill(Color c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
  // One step for the whole fill, as SetPixel leaves version_ unchanged.
  ++version_;
}

}  // namespace engine
