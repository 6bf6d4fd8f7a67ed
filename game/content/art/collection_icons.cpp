#include "game/content/art/collection_icons.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/pixel_canvas.h"
#include "game/content/art/card_painter.h"

namespace game::art {
namespace {

using Canvas = engine::PixelCanvas;
using engine::Color;
using engine::Paint;

Color Rgb(float r, float g, float b, float a = 1) { return Color{r, g, b, a}; }

}  // namespace

engine::TexturePtr PaintPadlock() {
  // Painted when a screen first shows it.
  return engine::Texture2D::Deferred(128, 128, "ui/padlock", [](std::vector<std::uint8_t>& out) {
    Canvas c(128, 128);
    c.Clear(Rgb(0, 0, 0, 0));
    // The shackle: a thick ring whose lower half the body covers.
    c.Ring({64, 52}, 28, 30, 12, Rgb(0.78f, 0.8f, 0.86f));
    c.Ring({64, 52}, 28, 30, 4, Rgb(0.95f, 0.96f, 1.0f));
    c.RoundedRect(22, 56, 106, 120, 14,
                  Paint::Linear({0, 56}, Rgb(1.0f, 0.85f, 0.35f), {0, 120}, Rgb(0.85f, 0.55f, 0.12f)));
    c.RoundedRectOutline(22, 56, 106, 120, 14, 4, Rgb(0.55f, 0.33f, 0.05f));
    // The keyhole.
    c.Circle({64, 82}, 9, Rgb(0.3f, 0.16f, 0.02f));
    c.Polygon({{58, 86}, {70, 86}, {73, 106}, {55, 106}}, Rgb(0.3f, 0.16f, 0.02f));
    c.WriteRgba8(out);
  });
}

engine::TexturePtr PaintLockedCardBack() {
  // Painted when a screen first shows it.
  return engine::Texture2D::Deferred(kCardWidth, kCardHeight, "ui/locked-card", [](std::vector<std::uint8_t>& out) {
    Canvas c(kCardWidth, kCardHeight);
    c.Clear(Rgb(0, 0, 0, 0));
    const float w = kCardWidth, h = kCardHeight;
    c.RoundedRect(0, 0, w, h, 18, Paint::Linear({0, 0}, Rgb(0.24f, 0.2f, 0.36f), {0, h}, Rgb(0.12f, 0.1f, 0.2f)));
    // A diagonal lattice, as the back of a playing card.
    c.FillPattern([](float x, float y) {
      const float u = std::fmod(x + y, 32.0f), v = std::fmod(x - y + 1024.0f, 32.0f);
      const bool line = u < 2.0f || v < 2.0f;
      return line ? Rgb(1, 1, 1, 0.06f) : Rgb(0, 0, 0, 0);
    });
    // Her silhouette: head, hair and shoulders, a shade darker than the back.
    const Color shade = Rgb(0.07f, 0.05f, 0.12f, 0.85f);
    c.Ellipse({w / 2, h * 0.42f}, 70, 82, 0, shade);
    c.Ellipse({w / 2, h * 0.36f}, 50, 58, 0, Rgb(0.1f, 0.08f, 0.17f, 0.9f));
    c.Ellipse({w / 2, h * 0.92f}, 110, 70, 0, shade);
    c.Polygon({{w / 2 - 26, h * 0.55f}, {w / 2 + 26, h * 0.55f}, {w / 2 + 30, h * 0.72f}, {w / 2 - 30, h * 0.72f}}, shade);
    c.RoundedRectOutline(0, 0, w, h, 18, 6, Rgb(0.45f, 0.4f, 0.62f));
    c.ClipToRoundedRect(0, 0, w, h, 18);
    c.WriteRgba8(out);
  });
}

engine::TexturePtr PaintOwnedBadge() {
  // Painted when a screen first shows it.
  return engine::Texture2D::Deferred(64, 64, "ui/owned-badge", [](std::vector<std::uint8_t>& out) {
    Canvas c(64, 64);
    c.Clear(Rgb(0, 0, 0, 0));
    c.Circle({32, 32}, 28, Rgb(0.3f, 0.18f, 0.45f, 0.9f));
    c.Star({32, 33}, 22, 9, 5, 0, Paint::Radial({32, 30}, 22, Rgb(1, 0.95f, 0.6f), Rgb(1, 0.7f, 0.15f)));
    c.WriteRgba8(out);
  });
}

}  // namespace game::art
