#include "game/content/art/steer_hand_art.h"

#include <cstdint>
#include <vector>

#include "engine/render/pixel_canvas.h"

namespace game::art {
namespace {

using Canvas = engine::PixelCanvas;
using engine::Color;
using engine::Paint;
using engine::Vector2;

// The shapes are laid out on a 160 x 200 grid and drawn at the hand's size.
constexpr float kScale = kSteerHandWidth / 160.0f;
Vector2 P(float x, float y) { return {x * kScale, y * kScale}; }
float S(float v) { return v * kScale; }

void Rounded(Canvas& c, float x0, float y0, float x1, float y1, float r, const Paint& paint) {
  c.RoundedRect(S(x0), S(y0), S(x1), S(y1), S(r), paint);
}

// The hand's shapes, drawn twice: grown by `grow` in the outline colour, then in the skin paint.
void HandShapes(Canvas& c, float grow, const Paint& paint) {
  // The pointing finger.
  c.Capsule(P(78, 36), P(78, 112), S(15 + grow), paint);
  // The curled fingers' knuckles, beside and below it.
  c.Circle(P(103, 108), S(15 + grow), paint);
  c.Circle(P(124, 118), S(13 + grow), paint);
  c.Circle(P(138, 132), S(11 + grow), paint);
  // The palm and the thumb folded along its left side.
  Rounded(c, 46 - grow, 98 - grow, 142 + grow, 172 + grow, 30 + grow, paint);
  c.Capsule(P(54, 150), P(30, 114), S(13 + grow), paint);
}

}  // namespace

engine::TexturePtr PaintSteerHand() {
  // Painted when the hand first shows.
  return engine::Texture2D::Deferred(kSteerHandWidth, kSteerHandHeight, "ui/steer-hand",
                                     [](std::vector<std::uint8_t>& out) {
    Canvas c(kSteerHandWidth, kSteerHandHeight);
    c.Clear({0, 0, 0, 0});
    // The touch: a soft ring where the fingertip meets the screen.
    c.Ring(P(78, 28), S(26), S(26), S(6), Color{1, 1, 1, 0.75f});
    c.Ring(P(78, 28), S(38), S(38), S(3), Color{1, 1, 1, 0.35f});
    const Color outline{0.16f, 0.1f, 0.28f, 1};
    HandShapes(c, 5, outline);
    HandShapes(c, 0, Paint::Linear(P(0, 30), Color{1.0f, 0.96f, 0.9f, 1}, P(0, 175), Color{0.98f, 0.82f, 0.7f, 1}));
    // The creases between the knuckles, and the nail.
    const Color crease{0.8f, 0.6f, 0.52f, 1};
    c.Capsule(P(92, 104), P(93, 118), S(1.5f), crease);
    c.Capsule(P(114, 114), P(115, 126), S(1.5f), crease);
    Rounded(c, 70, 30, 86, 48, 7, Color{1, 0.9f, 0.88f, 1});
    // The sleeve's cuff, in the game's gold.
    Rounded(c, 56, 170, 134, 196, 10,
            Paint::Linear(P(0, 170), Color{1, 0.78f, 0.3f, 1}, P(0, 196), Color{0.85f, 0.55f, 0.15f, 1}));
    c.RoundedRectOutline(S(56), S(170), S(134), S(196), S(10), S(4), outline);
    c.WriteRgba8(out);
  });
}

}  // namespace game::art
