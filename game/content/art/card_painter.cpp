/*
 * Builds the card and frame pictures from shapes drawn at fixed pixel positions. CardPicture and
 * FramePicture clamp the level and return a deferred texture whose callback does the painting
 * later; PaintCard and PaintFrame ask for the same texture and have it painted at once. The
 * callback for a card runs PaintWholeCard, which derives a Theme from family and level, seeds one
 * Rng from the card's identity and calls the Paint functions from back to front. That call order
 * is the layering, since each function draws over what is already on the canvas. Positions are
 * mostly literals centred on x = 128, while mirrored and right-edge shapes use kW, so the two
 * agree only for a width of 256.
 */
#include "game/content/art/card_painter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/debug.h"
#include "engine/render/pixel_canvas.h"
#include "game/content/art/pixel_font.h"

namespace game::art {
namespace {

using Canvas = engine::PixelCanvas;
using engine::Color;
using engine::Darken;
using engine::Lighten;
using engine::Mix;
using engine::Paint;
using engine::Vector2;
using engine::WithAlpha;

constexpr float kW = static_cast<float>(kCardWidth);
constexpr float kH = static_cast<float>(kCardHeight);
constexpr float kPi = 3.14159265f;
// Shared by the frame outline and the final clip; if the two used different radii, the band would
// be cut unevenly at the corners.
constexpr float kCorner = 18;
// Centre of the face ellipse, the background glows and the angel rays. Eyes, mouth, hair and
// accessories use their own literal positions, so changing this alone would pull the face away
// from its features.
constexpr Vector2 kHead{128, 152};
constexpr float kFaceRx = 43;
constexpr float kFaceRy = 49;

// The alpha is set separately from the colour, so the literals stay plain six-digit RGB.
Color Hex(std::uint32_t rgb, float alpha = 1) { return WithAlpha(Color::FromHex(rgb), alpha); }

// A small deterministic generator: the same card always scatters its sparkles the same way.
class Rng {
 public:
  // A zero state would stay zero through every xor and shift below, so a zero seed is replaced by
  // a fixed non-zero one.
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  // One xorshift step, then the low 24 bits divided by 2^24. A float holds 24 bits exactly, so the
  // result is at least 0 and stays below 1.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  // Maps Next() linearly: with lo 4, hi 9 and a draw of 0.5 the result is 6.5.
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// FNV-1a hash over the name, then family and level. The look is left out, so recolouring a girl
// keeps her sparkles where they were, while each level gets its own scatter.
std::uint32_t SeedOf(const CardFace& face) {
  std::uint32_t h = 2166136261u;
  auto add = [&](unsigned char c) {
    h ^= c;
    h *= 16777619u;
  };
  // The cast keeps a byte above 127 from being sign-extended where char is signed.
  for (char c : face.name) add(static_cast<unsigned char>(c));
  add(static_cast<unsigned char>(face.family));
  add(static_cast<unsigned char>(face.level));
  return h;
}

// atan2 within about 0.005 rad, plenty for soft rays and much cheaper per pixel.
float FastAtan2(float y, float x) {
  // Works on the ratio of the smaller to the larger side, so the polynomial only has to cover 0 to
  // 1, then unfolds the result by octant and sign. For y = 1, x = -1 the ratio is 1, the
  // polynomial gives 0.7852, and the negative x turns that into 3.1416 - 0.7852 = 2.3564.
  const float ax = std::fabs(x);
  const float ay = std::fabs(y);
  const float big = std::max(ax, ay);
  // Both inputs are zero here, and the division below would give NaN.
  if (big == 0) return 0;
  const float a = std::min(ax, ay) / big;
  const float s = a * a;
  float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
  // Past 45 degrees the ratio was taken the other way up, so the angle is measured back from a
  // quarter turn.
  if (ay > ax) r = 1.57079637f - r;
  if (x < 0) r = 3.14159274f - r;
  return y < 0 ? -r : r;
}

// The side families have levels 1 to 4, the others 0 to 3. CardPicture's clamping, the pips and
// the crown badge depend on this split.
bool IsSide(CardFamily f) { return f == CardFamily::Angel || f == CardFamily::Devil; }

// Everything about a card's look that follows from its family and level.
struct Theme {
  Color bgTop, bgBottom;
  Color outfit, outfitShade, trim;
  Color frameOuter, frameInner;
  // Width of the outer band in pixels. The family icon and the crown badge are placed from it, so
  // they move inwards as the frame grows.
  float frameThickness = 0;
  Color banner, bannerEdge, nameText, nameShadow;
  // Turns on the corner ornaments in PaintFrameBand; false only for level 0 of the basic and
  // special families.
  bool evolved = false;
};

// Expects a level already clamped to the family's range, because the blends and the frame width
// are computed straight from it.
Theme ThemeOf(const CardFace& face) {
  const GirlLook& look = face.look;
  const int level = face.level;
  Theme t;
  switch (face.family) {
    case CardFamily::Basic:
      if (level == 0) {
        t.bgTop = Lighten(look.accent, 0.55f);
        t.bgBottom = Lighten(look.accent, 0.88f);
        t.frameOuter = Color::white();
        t.frameInner = Lighten(look.accent, 0.2f);
        t.frameThickness = 6;
      } else {
        // The blend towards violet grows by 0.15 a level, reaching 0.45 at level 3.
        t.bgTop = Mix(Lighten(look.accent, 0.2f), Hex(0x6a5acd), 0.15f * static_cast<float>(level));
        t.bgBottom = Lighten(look.accent, 0.7f);
        t.frameOuter = Mix(Hex(0xf4f6fb), look.accent, 0.25f);
        t.frameInner = Darken(look.accent, 0.2f);
        // Two pixels wider per level: 9, 11 and 13 against the 6 of level 0, so a higher card is
        // recognisable by its border.
        t.frameThickness = 7.0f + 2.0f * static_cast<float>(level);
        t.evolved = true;
      }
      t.outfit = look.accent;
      t.outfitShade = Darken(look.accent, 0.25f);
      t.trim = Color::white();
      t.banner = Lighten(look.accent, 0.15f);
      t.bannerEdge = Color::white();
      t.nameText = Color::white();
      t.nameShadow = WithAlpha(Darken(look.accent, 0.55f), 0.8f);
      break;
    case CardFamily::Angel:
      // Levels 1 to 3 deepen the blue in steps of 0.2, starting from the pure first colour because
      // level - 1 is 0. Level 4 leaves the series for gold.
      t.bgTop = level == 4 ? Hex(0xffd76a) : Mix(Hex(0x9fd8ff), Hex(0x5fb4f5), 0.2f * static_cast<float>(level - 1));
      t.bgBottom = level == 4 ? Hex(0xfffbea) : Hex(0xfff6dc);
      t.outfit = Hex(0xffffff);
      t.outfitShade = Hex(0xcfe3f5);
      t.trim = Hex(0xf2b92c);
      t.frameOuter = Hex(0xf7c948);
      t.frameInner = Hex(0xfffbe6);
      t.frameThickness = 7.0f + 2.0f * static_cast<float>(level);
      t.banner = Hex(0xfffdf3);
      t.bannerEdge = Hex(0xe0a81e);
      t.nameText = Hex(0xb7791f);
      t.nameShadow = Hex(0xffe9a8);
      t.evolved = true;
      break;
    case CardFamily::Devil:
      // The same scheme as the angel sky: levels 1 to 3 darken in steps of 0.25 and level 4 has
      // its own colours.
      t.bgTop = level == 4 ? Hex(0x4a0a3a) : Mix(Hex(0x2a0b3f), Hex(0x1a0526), 0.25f * static_cast<float>(level - 1));
      t.bgBottom = level == 4 ? Hex(0xd0163a) : Mix(Hex(0x7d1030), Hex(0xa3122e), 0.3f * static_cast<float>(level - 1));
      t.outfit = Hex(0x231027);
      t.outfitShade = Hex(0x12060f);
      t.trim = Hex(0xe0233f);
      t.frameOuter = Hex(0x8c0f24);
      t.frameInner = Hex(0xb04ad8);
      t.frameThickness = 7.0f + 2.0f * static_cast<float>(level);
      t.banner = Hex(0x1c0820);
      t.bannerEdge = Hex(0xe0233f);
      t.nameText = Hex(0xff8fa8);
      t.nameShadow = Hex(0x5a0718);
      t.evolved = true;
      break;
    case CardFamily::Special:
      t.bgTop = Hex(0x3b2a7a);
      t.bgBottom = Hex(0x1d8fa6);
      // Only 35 percent of the accent goes in, so girls differ slightly while the outfits keep the
      // family's violet.
      t.outfit = Mix(Hex(0x2b1d6b), look.accent, 0.35f);
      t.outfitShade = Darken(t.outfit, 0.35f);
      t.trim = Hex(0x8ff7ff);
      t.frameOuter = Hex(0xff7ad9);
      t.frameInner = Hex(0x7af4ff);
      // Level 0 is thinner than the 7 the formula would give, matching the plain basic card.
      t.frameThickness = level == 0 ? 6.0f : 7.0f + 2.0f * static_cast<float>(level);
      t.banner = Hex(0x241650);
      t.bannerEdge = Hex(0x8ff7ff);
      t.nameText = Hex(0xfff36b);
      t.nameShadow = Hex(0x8a2c8f);
      t.evolved = level > 0;
      break;
  }
  return t;
}

// The white core takes the alpha of the given colour, so star and core fade together.
void Sparkle(Canvas& c, Vector2 p, float r, Color color) {
  c.Star(p, r, r * 0.28f, 4, 0, color);
  c.Circle(p, r * 0.22f, WithAlpha(Color::white(), color.a));
}

// --- background ------------------------------------------------------------------------------

void PaintBackground(Canvas& c, const CardFace& face, const Theme& t, Rng& rng) {
  // Goes down first because it covers the whole canvas; the patterns and shapes that follow are
  // blended over it.
  c.FillAll(Paint::Linear({0, 0}, t.bgTop, {0, kH}, t.bgBottom));
  const int level = face.level;
  switch (face.family) {
    case CardFamily::Basic: {
      // Polka dots in her colour; the evolved line adds light stripes and sparkles.
      const Color dot = level == 0 ? WithAlpha(Color::white(), 0.45f) : WithAlpha(Color::white(), 0.22f);
      // Odd rows shift by 15, half the column spacing of 30, which staggers the dots. The grid
      // runs to x = 254, or 269 in shifted rows, and down to y = 378.
      for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 9; ++col) {
          const float x = 14.0f + 30.0f * static_cast<float>(col) + (row % 2 ? 15.0f : 0.0f);
          const float y = 14.0f + 28.0f * static_cast<float>(row);
          c.Circle({x, y}, level == 0 ? 4.5f : 3.0f, dot);
        }
      if (level > 0) {
        // Slanted bands whose top lies 240 pixels to the right of their foot. The first foot
        // starts at x = -120 so that its top, at 120 to 160, still crosses the card and the left
        // side is not left bare.
        for (int i = 0; i < 5; ++i) {
          const float x = -120.0f + 80.0f * static_cast<float>(i);
          c.Polygon({{x, kH}, {x + 40, kH}, {x + 280, 0}, {x + 240, 0}}, WithAlpha(Color::white(), 0.10f));
        }
        // Circle and gradient share the radius 95, and the outer colour is white with zero alpha,
        // so the glow fades out exactly at the circle's edge and shows no rim.
        c.Circle(kHead, 95, Paint::Radial(kHead, 95, WithAlpha(Color::white(), 0.55f), WithAlpha(Color::white(), 0)));
        for (int i = 0; i < 4 * level; ++i)
          Sparkle(c, {rng.Range(20, kW - 20), rng.Range(60, 300)}, rng.Range(4, 9), WithAlpha(Color::white(), 0.9f));
      } else {
        c.Circle(kHead, 90, Paint::Radial(kHead, 90, WithAlpha(Color::white(), 0.6f), WithAlpha(Color::white(), 0)));
      }
      break;
    }
    case CardFamily::Angel: {
      // Rays from behind the head, clouds at the foot; the actual image glows gold.
      constexpr float kRays = 14;
      // From 0.21 at level 1 to 0.36 at level 4.
      const float alpha = 0.16f + 0.05f * static_cast<float>(level);
      const Color ray = Hex(0xfff3b0);
      c.FillPattern([&](float x, float y) {
        const float dx = x - kHead.x;
        const float dy = y - kHead.y;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float fade = 1.0f - r / 320.0f;
        // Leaves before the angle is computed for pixels more than 320 from the head, where the
        // rays have faded out.
        if (fade <= 0) return Color::clear();
        // The angle counted in ray periods, 14 to a full turn; the fraction below 0.5 is ray and
        // the rest is gap. At 45 degrees below the horizontal on the right this is 1.75, fraction
        // 0.75, a gap.
        float turn = FastAtan2(dy, dx) / (2 * kPi) * kRays;
        // Subtracting the floor also brings negative angles into 0 to 1: -1.75 becomes 0.25,
        // inside a ray.
        turn -= std::floor(turn);
        // A soft edge about a pixel wide at this distance.
        const float edge = std::min(turn, 1.0f - turn) * 2 * kPi * r / kRays;
        const float inRay = turn < 0.5f ? std::min(1.0f, edge) : 0.0f;
        return WithAlpha(ray, alpha * fade * inRay);
      });
      const float glow = level == 4 ? 150.0f : 110.0f;
      c.Circle(kHead, glow,
               Paint::Radial(kHead, glow, WithAlpha(Hex(level == 4 ? 0xfff1a8 : 0xffffff), 0.85f),
                             WithAlpha(Hex(0xffffff), 0)));
      for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 0.0f : kW;
        const float dir = side == 0 ? 1.0f : -1.0f;
        // Puffs step inwards from the card's side edge while shrinking and, overall, rising. On
        // the left their centres run (10, 300), (32, 304), (54, 288), (76, 292), (98, 276) with
        // radii from 24 down to 16, close enough to merge into one bank.
        for (int i = 0; i < 5; ++i) {
          const float x = sx + dir * (10.0f + 22.0f * static_cast<float>(i));
          const float y = 300.0f + (i % 2 ? 10.0f : 0.0f) - 6.0f * static_cast<float>(i);
          c.Circle({x, y}, 24.0f - 2.0f * static_cast<float>(i), WithAlpha(Color::white(), 0.92f));
        }
      }
      // Gives 6, 9, 12 and 15 sparkles for levels 1 to 4, and the largest possible size grows with
      // the level too.
      for (int i = 0; i < 3 + 3 * level; ++i)
        Sparkle(c, {rng.Range(18, kW - 18), rng.Range(40, 280)}, rng.Range(3, 7 + level),
                WithAlpha(Hex(level == 4 ? 0xffffff : 0xfff6c9), 0.95f));
      break;
    }
    case CardFamily::Devil: {
      // Embers above, flames at the foot growing with the level.
      c.Circle(kHead, 120,
               Paint::Radial(kHead, 120, WithAlpha(Hex(level == 4 ? 0xff3d7f : 0xb0207a), 0.55f),
                             WithAlpha(Hex(0x40002a), 0)));
      // 14 embers at level 1, 26 at level 4. Each takes its position, size, colour and opacity
      // from the shared generator.
      for (int i = 0; i < 10 + 4 * level; ++i)
        c.Circle({rng.Range(10, kW - 10), rng.Range(20, 300)}, rng.Range(1.2f, 3.2f),
                 WithAlpha(Hex(rng.Next() < 0.5f ? 0xff9a3d : 0xff4a5e), rng.Range(0.5f, 0.95f)));
      const float height = 40.0f + 14.0f * static_cast<float>(level);
      // Flames stand 26 apart on feet 36 wide, so neighbours overlap by 10 pixels and the foot of
      // the card has no gaps.
      for (int i = 0; i < 11; ++i) {
        const float x = -8.0f + 26.0f * static_cast<float>(i);
        const float h = height * rng.Range(0.6f, 1.25f);
        const float lean = rng.Range(-10, 10);
        const Color tip = WithAlpha(Hex(0xffb03b), 0.95f);
        const Color base = WithAlpha(Hex(0xe0162f), 0.95f);
        // The gradient runs from this flame's own tip to the foot, so short flames show the full
        // range of colour as tall ones do.
        c.Polygon({{x - 18, kH}, {x - 12, kH - h * 0.45f}, {x + lean, kH - h}, {x + 12, kH - h * 0.5f}, {x + 18, kH}},
                  Paint::Linear({0, kH - h}, tip, {0, kH}, base));
      }
      break;
    }
    case CardFamily::Special: {
      // A holographic foil: hue runs diagonally, with gem shapes floating in it.
      const float shift = rng.Next();
      // One colour for each diagonal, so the HSV conversion runs once per diagonal and not once
      // per pixel. The lookup index is x + y truncated, which is why the table has to span width
      // plus height.
      std::vector<Color> foil(static_cast<std::size_t>(kCardWidth + kCardHeight) + 1);
      for (std::size_t i = 0; i < foil.size(); ++i) {
        // The hue repeats every 520 pixels of x + y, and the random shift gives each card a
        // different starting colour. Removing the floor below keeps it in the 0 to 1 range.
        float hue = static_cast<float>(i) / 520.0f + shift;
        hue -= std::floor(hue);
        foil[i] = WithAlpha(Color::HSVToRGB(hue, 0.55f, 1.0f), 0.45f);
      }
      c.FillPattern([&](float x, float y) { return foil[static_cast<std::size_t>(x + y)]; });
      c.Circle(kHead, 110, Paint::Radial(kHead, 110, WithAlpha(Color::white(), 0.7f), WithAlpha(Color::white(), 0)));
      for (int i = 0; i < 8 + 3 * level; ++i) {
        const Vector2 p{rng.Range(16, kW - 16), rng.Range(30, 300)};
        const float r = rng.Range(4, 9);
        // A diamond 1.3 times as tall as it is wide, which reads as a cut gem.
        c.Polygon({{p.x, p.y - r * 1.3f}, {p.x + r, p.y}, {p.x, p.y + r * 1.3f}, {p.x - r, p.y}},
                  WithAlpha(Color::white(), 0.75f));
      }
      break;
    }
  }
}

// --- things behind the girl ------------------------------------------------------------------

void PaintAngelWings(Canvas& c, int level) {
  // From 0.8 at level 1 to 1.1 at level 4. The shoulder stays put and only the feathers grow.
  const float scale = 0.8f + 0.1f * static_cast<float>(level - 1);
  const Color tipColor = level == 4 ? Hex(0xffe27a) : Hex(0xd6e9ff);
  const Color edge = level == 4 ? Hex(0xd9a42b) : Hex(0x8fb0d6);
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? -1.0f : 1.0f;
    const Vector2 root{128.0f + dir * 44.0f, 236};
    // Long flight feathers first, the short coverts over them.
    for (int row = 0; row < 2; ++row) {
      const int feathers = row == 0 ? 6 : 4;
      // Runs from the steepest feather down, so each lower feather overlaps the one above it.
      for (int k = feathers - 1; k >= 0; --k) {
        // Negative angles point up because y grows downwards. Flight feathers fan from -4 to -79
        // degrees and coverts from -12 to -66. The side is handled by dir in the next step, so
        // both wings use the same angles.
        const float angle = ((row == 0 ? -4.0f : -12.0f) - (row == 0 ? 15.0f : 18.0f) * static_cast<float>(k)) * kPi / 180.0f;
        const Vector2 d{dir * std::cos(angle), std::sin(angle)};
        // Feathers shorten towards the top of the fan: 118 down to 73 for flight feathers and 66
        // down to 51 for coverts, before scaling.
        const float length = (row == 0 ? 118.0f - 9.0f * static_cast<float>(k) : 66.0f - 5.0f * static_cast<float>(k)) * scale;
        const float width = (row == 0 ? 12.0f : 13.0f) * scale;
        // Half a length out along the direction, so the inner end of the ellipse sits on the
        // shoulder.
        const Vector2 centre = root + d * (length * 0.5f);
        const float rot = std::atan2(d.y, d.x);
        c.OutlinedEllipse(centre, length * 0.5f, width, rot,
                          Paint::Linear(root, Hex(0xffffff), root + d * length, row == 0 ? tipColor : Hex(0xffffff)),
                          1.8f, edge);
      }
    }
  }
}

// Reflects about the vertical line at kW / 2 and keeps the order of the points, so open lines stay
// connected in the same sequence.
std::vector<Vector2> Mirror(const std::vector<Vector2>& points) {
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (const Vector2& p : points) out.push_back({kW - p.x, p.y});
  return out;
}

// Offsets are written relative to the shoulder at scale 1 and enlarged by `at`, from 0.85 at level
// 1 to 1.21 at level 4, so the wing grows away from a fixed joint.
void PaintBatWings(Canvas& c, int level) {
  const float s = 0.85f + 0.12f * static_cast<float>(level - 1);
  const Vector2 root{160, 238};
  auto at = [&](float x, float y) { return Vector2{root.x + x * s, root.y + y * s}; };
  // The right wing; the left one is its mirror image.
  const std::vector<Vector2> wing{at(0, 0),    at(30, -60), at(70, -96), at(84, -82), at(100, -40),
                                  at(88, -36), at(92, 0),   at(72, -6),  at(66, 26),  at(44, 8),
                                  at(30, 32),  at(12, 14)};
  // Skips the shoulder point, which leaves the bright edge open where the wing meets the body.
  std::vector<Vector2> rim(wing.begin() + 1, wing.end());
  const std::vector<std::vector<Vector2>> bones{{at(0, 0), at(70, -96)}, {at(8, -6), at(100, -40)},
                                                {at(6, 0), at(92, 0)},  {at(4, 4), at(66, 26)}};
  const Paint membrane = Paint::Linear(at(0, 0), Hex(0x5a1a78), at(100, -60), Hex(0xd0183f));
  for (int side = 0; side < 2; ++side) {
    c.Polygon(side ? Mirror(wing) : wing, membrane);
    c.Polyline(side ? Mirror(rim) : rim, 1.4f, Hex(0xff5c7a));
    // Drawn after the membrane and rim, since the bones would otherwise be hidden beneath them.
    for (const auto& bone : bones) c.Polyline(side ? Mirror(bone) : bone, 1.8f, Hex(0x1a0620));
  }
}

void PaintTail(Canvas& c, int level) {
  // From behind the right hip, curling up beside the body.
  const float length = 0.8f + 0.1f * static_cast<float>(level - 1);
  std::vector<Vector2> curve;
  // Samples 17 points. The sine terms bend the line but vanish at both ends, so the tail starts at
  // (200, 326) and ends at (200 + 34 * length, 326 - 84 * length), which is about (237.4, 233.6)
  // at level 4.
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    curve.push_back({200.0f + 34.0f * t * length + 8.0f * std::sin(t * kPi),
                     326.0f - 84.0f * t * length - 10.0f * std::sin(t * kPi * 2.0f)});
  }
  // The dark line is 1.2 pixels wider on each side than the red one drawn over it, which leaves an
  // outline.
  c.Polyline(curve, 4.2f, Hex(0x2a0710));
  c.Polyline(curve, 3.0f, Hex(0xb3122e));
  const Vector2 end = curve.back();
  // Looks two samples back from the end to get the direction in which the spade should point.
  const Vector2 before = curve[curve.size() - 3];
  Vector2 d = end - before;
  // The lower bound on the length prevents a division by zero if the two points coincide.
  d = d / std::max(0.001f, d.magnitude());
  const Vector2 n{-d.y, d.x};
  const float r = 11;
  // Built from the tail's direction d and its normal n: the tip is 18.7 pixels ahead, the sides 11
  // out, and the back reaches 2.2 behind the end to cover the joint.
  const std::vector<Vector2> spade{end + d * (r * 1.7f), end + n * r, end - d * (r * 0.2f), end - n * r};
  c.Polygon(spade, Hex(0x2a0710));
  std::vector<Vector2> inner;
  // Shrinks the spade to 72 percent around the tail's end, so the dark shape beneath remains
  // visible as a border.
  for (const Vector2& p : spade) inner.push_back(end + (p - end) * 0.72f);
  c.Polygon(inner, Hex(0xe0233f));
}

void PaintCornerFlames(Canvas& c, int level, Rng& rng) {
  // Flames licking up in front at the foot of the card, taller with every level.
  const float height = 34.0f + 12.0f * static_cast<float>(level);
  // Two flames on each side; the middle is left free for the name banner.
  for (float x : {6.0f, 30.0f, 226.0f, 250.0f}) {
    const float h = height * rng.Range(0.7f, 1.1f);
    const float lean = rng.Range(-6, 6);
    c.Polygon({{x - 16, kH}, {x - 10, kH - h * 0.45f}, {x + lean, kH - h}, {x + 10, kH - h * 0.5f}, {x + 16, kH}},
              Paint::Linear({0, kH - h}, WithAlpha(Hex(0xffd04a), 0.95f), {0, kH}, WithAlpha(Hex(0xff3b2f), 0.95f)));
    // A paler core with 60 percent of the flame's height and half its lean, which keeps it within
    // the outer flame.
    c.Polygon({{x - 7, kH}, {x - 4, kH - h * 0.3f}, {x + lean * 0.5f, kH - h * 0.6f}, {x + 4, kH - h * 0.3f}, {x + 7, kH}},
              WithAlpha(Hex(0xfff3b0), 0.9f));
  }
}

// --- the girl --------------------------------------------------------------------------------

struct HairColors {
  Color base, shade, light;
};

HairColors HairOf(const GirlLook& look) { return {look.hair, Darken(look.hair, 0.28f), Lighten(look.hair, 0.38f)}; }

// The part of the hair that lies behind neck and shoulders. It has to come before PaintBody, and
// PaintHairFront adds the fringe and side locks after the face.
void PaintHairBack(Canvas& c, const GirlLook& look) {
  const HairColors h = HairOf(look);
  // The gradient uses fixed card heights, not the bounds of each shape, so overlapping pieces
  // match in colour where they meet.
  const Paint shade = Paint::Linear({0, 90}, h.base, {0, 300}, h.shade);
  switch (look.hairStyle) {
    case HairStyle::Long: c.RoundedRect(72, 104, 184, 296, 46, shade); break;
    case HairStyle::Wavy:
      c.RoundedRect(78, 104, 178, 286, 40, shade);
      // Circles of radius 19 every 30 pixels down both sides, from y = 128 to 278. They overlap,
      // and moving the odd ones out by 6 gives the wavy outline.
      for (int i = 0; i < 6; ++i) {
        const float y = 128.0f + 30.0f * static_cast<float>(i);
        const float wobble = (i % 2 ? 6.0f : 0.0f);
        c.Circle({78.0f - wobble, y}, 19, shade);
        c.Circle({178.0f + wobble, y}, 19, shade);
      }
      break;
    case HairStyle::Bob: c.RoundedRect(70, 112, 186, 212, 30, shade); break;
    case HairStyle::TwinTails:
      // Opposite tilts swing the lower ends of the tails outwards.
      c.Ellipse({64, 206}, 21, 64, 0.18f, shade);
      c.Ellipse({192, 206}, 21, 64, -0.18f, shade);
      break;
    case HairStyle::Ponytail: c.Ellipse({190, 186}, 22, 68, -0.32f, shade); break;
    case HairStyle::Buns:
      c.Circle({88, 98}, 23, shade);
      c.Circle({168, 98}, 23, shade);
      c.Ring({88, 98}, 15, 15, 2.5f, WithAlpha(h.shade, 0.8f));
      c.Ring({168, 98}, 15, 15, 2.5f, WithAlpha(h.shade, 0.8f));
      break;
  }
  // The back of the head.
  c.Ellipse({128, 144}, 55, 58, 0, Paint::Linear({0, 86}, h.base, {0, 200}, h.shade));
}

void PaintBody(Canvas& c, const CardFace& face, const Theme& t) {
  const GirlLook& look = face.look;
  const Color skinShade = Darken(look.skin, 0.12f);
  // The neck starts at y = 192, above the chin at 201 (152 + 49), so the face painted later covers
  // its top and no gap can show.
  c.Capsule({128, 192}, {128, 236}, 13, skinShade);
  // Centre 322 and radius 92 put the shoulders at y = 230 and the lower end past the foot of the
  // card, so only the upper part shows.
  c.Ellipse({128, 322}, 96, 92, 0, Paint::Linear({0, 230}, t.outfit, {0, 384}, t.outfitShade));
  // Neckline and its trim.
  c.Polygon({{106, 231}, {150, 231}, {128, 266}}, skinShade);
  c.Polyline({{100, 234}, {128, 270}, {156, 234}}, 3.0f, t.trim);
  // Shadow under the chin. The face is painted afterwards and hides the part that reaches above
  // the jaw.
  c.Ellipse({128, 204}, 13, 5, 0, WithAlpha(Darken(look.skin, 0.3f), 0.35f));

  switch (face.family) {
    case CardFamily::Angel:
      if (face.level >= 2) {
        c.Circle({128, 276}, 7, Hex(0xf2b92c));
        c.Circle({128, 276}, 4, Hex(0x8fd3ff));
      }
      // Level 4 adds to the level 2 pendant rather than replacing it; the shoulder pieces sit 70
      // pixels either side of the middle.
      if (face.level == 4) {
        for (int side = 0; side < 2; ++side) {
          const float x = side ? 198.0f : 58.0f;
          c.Ellipse({x, 252}, 20, 9, side ? 0.35f : -0.35f, Hex(0xf2b92c));
        }
      }
      break;
    case CardFamily::Devil:
      c.Capsule({114, 218}, {142, 218}, 3, Hex(0x12060f));
      if (face.level >= 2) c.Polygon({{128, 219}, {134, 226}, {128, 233}, {122, 226}}, Hex(0xe0233f));
      if (face.level == 4) {
        for (int side = 0; side < 2; ++side) {
          const float dir = side ? 1.0f : -1.0f;
          const float x = 128.0f + dir * 66.0f;
          // The point leans outwards because the tip's offset is multiplied by dir.
          c.Polygon({{x - 16, 250}, {x + dir * 22, 222}, {x + 16, 250}}, Hex(0x3a0f4a));
        }
      }
      break;
    case CardFamily::Basic:
      if (face.level > 0) {
        // One star per level, filled from the left: x = 106, then 128, then 150.
        for (int i = 0; i < face.level; ++i)
          c.Star({106.0f + 22.0f * static_cast<float>(i), 290}, 6, 2.6f, 5, 0, WithAlpha(Color::white(), 0.85f));
      }
      break;
    case CardFamily::Special:
      c.Polygon({{128, 268}, {138, 282}, {128, 298}, {118, 282}}, Hex(0x8ff7ff));
      c.Polygon({{128, 272}, {134, 282}, {128, 292}, {122, 282}}, Hex(0xffffff, 0.7f));
      break;
  }
}

// Drawn from the white upwards: iris, pupil, highlights, then the lid over the top edge. The
// highlights sit at the same offset in both eyes, as if lit from one side, while lid and lash
// corner are mirrored.
void PaintEye(Canvas& c, float x, const GirlLook& look, CardFamily family) {
  const float y = 161;
  const Color lash = Darken(look.hair, 0.65f);
  c.Ellipse({x, y}, 10.5f, 12, 0, Color::white());
  c.Ellipse({x, y + 1}, 8, 10.5f, 0,
            Paint::Linear({x, y - 9}, Darken(look.eyes, 0.45f), {x, y + 10}, Lighten(look.eyes, 0.3f)));
  c.Ellipse({x, y + 2}, 3.6f, 5, 0, Darken(look.eyes, 0.8f));
  c.Circle({x - 3, y - 4}, 2.8f, Color::white());
  c.Circle({x + 3, y + 5}, 1.4f, WithAlpha(Color::white(), 0.85f));
  // An eye left of the middle line has its outer corner on the left.
  const float outer = x < 128 ? -1.0f : 1.0f;
  std::vector<Vector2> lid{{x - 11, y - 2}, {x - 6, y - 10.5f}, {x + 2, y - 12.5f}, {x + 9, y - 10}, {x + 12, y - 5}};
  // The lid is written for the right-hand eye and reflected about x for the other: with x = 108
  // the corner at 120 moves to 96.
  if (outer < 0)
    for (Vector2& p : lid) p.x = 2 * x - p.x;
  c.Polyline(lid, 1.9f, lash);
  if (family == CardFamily::Devil) {
    // A winged liner: the mischievous look.
    c.Polyline({{x + outer * 11, y - 5}, {x + outer * 17, y - 10}}, 1.6f, Hex(0x9b1233));
  } else {
    c.Polyline({{x + outer * 11, y - 5}, {x + outer * 14, y - 7}}, 1.2f, lash);
  }
}

void PaintFace(Canvas& c, const CardFace& face) {
  const GirlLook& look = face.look;
  // Covers the top of the neck and the middle of the back hair, so it has to follow both.
  c.Ellipse(kHead, kFaceRx, kFaceRy, 0, Paint::Linear({0, 110}, Lighten(look.skin, 0.08f), {0, 200}, look.skin));
  c.Ellipse({98, 181}, 9, 5, 0, WithAlpha(Hex(0xff6f91), 0.32f));
  c.Ellipse({158, 181}, 9, 5, 0, WithAlpha(Hex(0xff6f91), 0.32f));
  PaintEye(c, 108, look, face.family);
  PaintEye(c, 148, look, face.family);
  const Color brow = Darken(look.hair, 0.35f);
  // The inner ends drop to y = 144 from 139 outside, which gives a frown; the other families get a
  // gentle arch.
  if (face.family == CardFamily::Devil) {
    c.Polyline({{98, 139}, {110, 140}, {118, 144}}, 1.6f, brow);
    c.Polyline({{158, 139}, {146, 140}, {138, 144}}, 1.6f, brow);
  } else {
    c.Polyline({{99, 142}, {108, 139}, {117, 141}}, 1.5f, brow);
    c.Polyline({{157, 142}, {148, 139}, {139, 141}}, 1.5f, brow);
  }
  c.Capsule({128, 173}, {129, 176}, 1.1f, Darken(look.skin, 0.22f));
  const Color lips = Hex(0xc2416b);
  if (face.family == CardFamily::Devil) {
    // The right end is 3 pixels higher than the left, which makes a smirk, and the white triangle
    // below it is a fang.
    c.Polyline({{117, 185}, {124, 189}, {132, 188}, {140, 182}}, 1.6f, lips);
    c.Polygon({{123, 188.5f}, {127, 188.5f}, {125, 193}}, Color::white());
  } else {
    std::vector<Vector2> smile;
    for (int i = 0; i <= 8; ++i) {
      // Angles from 25 to 155 degrees have a positive sine, which is downwards here: the corners
      // lie near y = 183 and the middle at 187, so the mouth curves into a smile.
      const float a = (25.0f + 130.0f * static_cast<float>(i) / 8.0f) * kPi / 180.0f;
      smile.push_back({128 + 10 * std::cos(a), 180 + 7 * std::sin(a)});
    }
    c.Polyline(smile, 1.6f, lips);
  }
}

// Runs after PaintFace so that fringe and side locks overlap the forehead and cheeks, and before
// PaintAccessory so that clips and bands sit on the hair.
void PaintHairFront(Canvas& c, const GirlLook& look) {
  const HairColors h = HairOf(look);
  const Paint fringe = Paint::Linear({0, 92}, h.light, {0, 140}, h.base);
  // Side locks frame the face; long styles fall over the shoulders.
  const float lockBottom = look.hairStyle == HairStyle::Bob ? 206.0f : 186.0f;
  c.Capsule({87, 140}, {84, lockBottom}, 9, h.base);
  c.Capsule({169, 140}, {172, lockBottom}, 9, h.base);
  // These strands lie over the outfit, which was painted over the back hair, so long hair appears
  // to fall in front of the shoulders.
  if (look.hairStyle == HairStyle::Long || look.hairStyle == HairStyle::Wavy) {
    const Paint strand = Paint::Linear({0, 150}, h.base, {0, 290}, h.shade);
    for (float dir : {-1.0f, 1.0f}) {
      c.Polyline({{128 + dir * 42, 150}, {128 + dir * 47, 210}, {128 + dir * 43, 262}}, 9, strand);
      c.Capsule({128 + dir * 43, 262}, {128 + dir * 46, 284}, 6, strand);
    }
  }
  c.Ellipse({128, 116}, 49, 26, 0, fringe);
  c.Ellipse({104, 128}, 15, 11, 0.5f, h.base);
  c.Ellipse({128, 131}, 13, 10, 0, h.base);
  c.Ellipse({152, 128}, 15, 11, -0.5f, h.base);
  // A shine across the crown.
  std::vector<Vector2> shine;
  for (int i = 0; i <= 8; ++i) {
    // 205 to 245 degrees is the upper left of a circle of radius 40 around (128, 136), running
    // from about (92, 119) to (111, 100).
    const float a = (205.0f + 40.0f * static_cast<float>(i) / 8.0f) * kPi / 180.0f;
    shine.push_back({128 + 40 * std::cos(a), 136 + 40 * std::sin(a)});
  }
  c.Polyline(shine, 2.4f, WithAlpha(h.light, 0.8f));
  // Hair ties are drawn here rather than with the tails, because the back of the head and the side
  // locks would cover them.
  switch (look.hairStyle) {
    case HairStyle::TwinTails:
      c.Circle({76, 146}, 7, look.accent);
      c.Circle({180, 146}, 7, look.accent);
      break;
    case HairStyle::Ponytail: c.Circle({178, 112}, 7, look.accent); break;
    default: break;
  }
}

void PaintAccessory(Canvas& c, const GirlLook& look) {
  const Color main = look.accent;
  const Color dark = Darken(look.accent, 0.35f);
  switch (look.accessory) {
    case Accessory::Ribbon:
      c.Polygon({{164, 104}, {146, 92}, {148, 116}}, main);
      c.Polygon({{164, 104}, {182, 92}, {180, 116}}, main);
      c.Circle({164, 104}, 5, dark);
      break;
    case Accessory::Flower:
      for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart; subtracting a quarter turn puts the first one straight up.
        const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
        c.Circle({90 + 7.5f * std::cos(a), 110 + 7.5f * std::sin(a)}, 6, Lighten(main, 0.25f));
      }
      c.Circle({90, 110}, 4, Hex(0xffd23f));
      break;
    case Accessory::Glasses:
      // The lenses are centred on the eye positions passed by PaintFace, (108, 161) and (148,
      // 161), and have to move with them.
      c.Ellipse({108, 161}, 15, 13, 0, WithAlpha(Hex(0xbfe6ff), 0.18f));
      c.Ellipse({148, 161}, 15, 13, 0, WithAlpha(Hex(0xbfe6ff), 0.18f));
      c.Ring({108, 161}, 15, 13, 2.6f, dark);
      c.Ring({148, 161}, 15, 13, 2.6f, dark);
      c.Capsule({122, 158}, {134, 158}, 1.4f, dark);
      break;
    case Accessory::StarClip:
      // The larger dark star under the yellow one serves as its outline.
      c.Star({162, 112}, 12, 5, 5, 0.2f, dark);
      c.Star({162, 112}, 9.5f, 4, 5, 0.2f, Hex(0xffd84a));
      break;
    case Accessory::Headband: {
      std::vector<Vector2> band;
      for (int i = 0; i <= 14; ++i) {
        // An arc from 198 to 342 degrees passes over the top of the head, its crest at y = 90 and
        // its ends near y = 125 at the temples.
        const float a = (198.0f + 144.0f * static_cast<float>(i) / 14.0f) * kPi / 180.0f;
        band.push_back({128 + 52 * std::cos(a), 140 + 50 * std::sin(a)});
      }
      c.Polyline(band, 4.2f, main);
      c.Circle({104, 96}, 5, Lighten(main, 0.4f));
      break;
    }
    case Accessory::Earrings:
      for (float x : {85.0f, 171.0f}) {
        c.Capsule({x, 186}, {x, 196}, 1.2f, Hex(0xf2b92c));
        c.Polygon({{x, 194}, {x + 5, 202}, {x, 210}, {x - 5, 202}}, main);
      }
      break;
  }
}

// --- side marks on the head ------------------------------------------------------------------

void PaintHalo(Canvas& c, int level) {
  const Vector2 centre{128, 78};
  // Three rings share one centre line: a wide faint glow, the gold band, then a thin highlight.
  // The widest comes first so that the narrower ones stay visible, and its opacity rises from 0.33
  // to 0.48 with the level.
  c.Ring(centre, 40, 10, 16, WithAlpha(Hex(0xfff3a0), 0.28f + 0.05f * static_cast<float>(level)));
  c.Ring(centre, 40, 10, 6, Paint::Linear({88, 0}, Hex(0xffe27a), {168, 0}, Hex(0xf2a91c)));
  c.Ring(centre, 40, 10, 1.6f, WithAlpha(Color::white(), 0.8f));
  if (level == 4) c.Ring(centre, 50, 14, 3, WithAlpha(Hex(0xffd24a), 0.9f));
  if (level >= 3) {
    Sparkle(c, {84, 70}, 7, Color::white());
    Sparkle(c, {174, 84}, 6, Color::white());
  }
}

// `dir` is -1 for the left horn and 1 for the right, and `s` scales height, reach and width from a
// fixed base. With dir 1 and s 1.2 the tip lies at (191, 58.4).
std::vector<Vector2> HornShape(float dir, float s) {
  // A curved horn from the crown, outward then up to a point.
  const Vector2 base{128.0f + dir * 27.0f, 104};
  std::vector<Vector2> left, right;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const Vector2 p{base.x + dir * (16.0f * t + 14.0f * t * t) * s, base.y - (34.0f * t + 4.0f * t * t) * s};
    // The same curve a hundredth further on; the difference gives the local direction from which
    // the horn's width is measured.
    const Vector2 next{base.x + dir * (16.0f * (t + 0.01f) + 14.0f * (t + 0.01f) * (t + 0.01f)) * s,
                       base.y - (34.0f * (t + 0.01f) + 4.0f * (t + 0.01f) * (t + 0.01f)) * s};
    Vector2 d = next - p;
    d = d / std::max(0.0001f, d.magnitude());
    const Vector2 n{-d.y, d.x};
    // Half the thickness, shrinking evenly to 0 at t = 1, where both sides meet in a point.
    const float width = 9.5f * s * (1.0f - t);
    left.push_back(p + n * width);
    right.push_back(p - n * width);
  }
  std::vector<Vector2> shape(left.begin(), left.end());
  // The second side is added from tip to base, so the points run once around the horn and the
  // polygon does not cross itself.
  shape.insert(shape.end(), right.rbegin(), right.rend());
  return shape;
}

void PaintHorns(Canvas& c, int level) {
  // From 0.75 at level 1 to 1.2 at level 4.
  const float s = 0.75f + 0.15f * static_cast<float>(level - 1);
  for (float dir : {-1.0f, 1.0f}) {
    const std::vector<Vector2> horn = HornShape(dir, s);
    // The gradient spans 44 * s while the horn is 38 * s tall, so its point is nearly, but not
    // fully, the dark end colour.
    c.Polygon(horn, Paint::Linear({0, 104}, Hex(0xc0182f), {0, 104 - 44 * s}, Hex(0x2a0710)));
    c.Polyline({{128.0f + dir * 25.0f, 100}, {128.0f + dir * (27.0f + 8 * s), 100 - 16 * s}}, 1.4f,
               WithAlpha(Hex(0xff8a9c), 0.7f));
  }
}

// --- marks of the card: frame, icon, level, name ---------------------------------------------

void PaintFrameBand(Canvas& c, const CardFace& face, const Theme& t) {
  const float th = t.frameThickness;
  if (face.family == CardFamily::Special) {
    c.RoundedRectOutline(0, 0, kW, kH, kCorner, th,
                         Paint::Linear({0, 0}, t.frameOuter, {kW, kH}, t.frameInner));
  } else {
    c.RoundedRectOutline(0, 0, kW, kH, kCorner, th,
                         Paint::Linear({0, 0}, Lighten(t.frameOuter, 0.25f), {kW, kH}, Darken(t.frameOuter, 0.15f)));
  }
  // A thin line directly inside the band. Its radius is reduced by the band's width to follow the
  // same curve: a band of 9 gives 9, while a band of 15 would give 3 and is held at 4.
  c.RoundedRectOutline(th, th, kW - th, kH - th, std::max(4.0f, kCorner - th), 2, t.frameInner);
  if (!t.evolved) return;
  // Corner ornaments tell the families apart even at thumbnail size.
  const float m = th / 2 + 2;
  // Inset from the edge by half the band plus 8, so the ornaments straddle the band's inner side:
  // 15.5 pixels in for a band of 15.
  const Vector2 corners[] = {{m + 6, m + 6}, {kW - m - 6, m + 6}, {m + 6, kH - m - 6}, {kW - m - 6, kH - m - 6}};
  for (const Vector2& p : corners) {
    switch (face.family) {
      case CardFamily::Angel:
        c.Circle(p, 6, Hex(0xf7c948));
        c.Circle(p, 3, Color::white());
        break;
      case CardFamily::Devil:
        // Turning the four-pointed star by 45 degrees aims its tips along the diagonals, into the
        // corner.
        c.Star(p, 8, 3, 4, kPi / 4, Hex(0xe0233f));
        c.Circle(p, 2.4f, Hex(0x1a0620));
        break;
      case CardFamily::Special:
        c.Polygon({{p.x, p.y - 8}, {p.x + 6, p.y}, {p.x, p.y + 8}, {p.x - 6, p.y}}, Hex(0x8ff7ff));
        break;
      case CardFamily::Basic: c.Circle(p, 4.5f, Color::white()); break;
    }
  }
}

// Two circles and a triangle, painted one after another. Where they overlap the paint is blended
// twice, so a translucent paint would show the seams.
void PaintHeart(Canvas& c, Vector2 p, float r, const Paint& paint) {
  c.Circle({p.x - r * 0.5f, p.y - r * 0.2f}, r * 0.55f, paint);
  c.Circle({p.x + r * 0.5f, p.y - r * 0.2f}, r * 0.55f, paint);
  c.Polygon({{p.x - r * 1.02f, p.y}, {p.x + r * 1.02f, p.y}, {p.x, p.y + r * 1.05f}}, paint);
}

void PaintFamilyIcon(Canvas& c, const CardFace& face, const Theme& t) {
  // A disc of radius 16 centred 22 pixels inside the band leaves a gap of 6, whatever the frame's
  // width.
  const Vector2 p{t.frameThickness + 22, t.frameThickness + 22};
  switch (face.family) {
    case CardFamily::Basic:
      c.Circle(p, 16, Color::white());
      PaintHeart(c, {p.x, p.y + 1}, 9, face.look.accent);
      break;
    case CardFamily::Angel:
      c.Circle(p, 16, Hex(0xffffff));
      c.Ring(p, 16, 16, 2, Hex(0xf2b92c));
      c.Ring({p.x, p.y - 6}, 8, 2.6f, 2.4f, Hex(0xf2a91c));
      c.Ellipse({p.x - 6, p.y + 4}, 6, 3.5f, -0.5f, Hex(0xbfd8f2));
      c.Ellipse({p.x + 6, p.y + 4}, 6, 3.5f, 0.5f, Hex(0xbfd8f2));
      break;
    case CardFamily::Devil:
      c.Circle(p, 16, Hex(0x1c0820));
      c.Ring(p, 16, 16, 2, Hex(0xe0233f));
      c.Circle({p.x, p.y + 4}, 7.5f, Hex(0xe0233f));
      c.Polygon({{p.x - 8, p.y}, {p.x - 11, p.y - 11}, {p.x - 3, p.y - 3}}, Hex(0xe0233f));
      c.Polygon({{p.x + 8, p.y}, {p.x + 11, p.y - 11}, {p.x + 3, p.y - 3}}, Hex(0xe0233f));
      c.Circle({p.x - 3, p.y + 3}, 1.4f, Hex(0x1c0820));
      c.Circle({p.x + 3, p.y + 3}, 1.4f, Hex(0x1c0820));
      break;
    case CardFamily::Special:
      c.Circle(p, 16, Hex(0x241650));
      c.Ring(p, 16, 16, 2, Hex(0x8ff7ff));
      c.Polygon({{p.x - 8, p.y - 3}, {p.x - 4, p.y - 8}, {p.x + 4, p.y - 8}, {p.x + 8, p.y - 3}, {p.x, p.y + 9}},
                Paint::Linear({p.x, p.y - 8}, Hex(0xffffff), {p.x, p.y + 9}, Hex(0x7af4ff)));
      break;
  }
}

// Called only for the top level of the angel, devil and special families, so the last branch of
// each colour choice below means devil.
void PaintCrownBadge(Canvas& c, const CardFace& face, const Theme& t) {
  const Vector2 p{kW - t.frameThickness - 26, t.frameThickness + 30};
  const bool angel = face.family == CardFamily::Angel;
  const bool special = face.family == CardFamily::Special;
  const Color disc = angel ? Hex(0xf7c948) : (special ? Hex(0x241650) : Hex(0x8c0f24));
  const Color rim = angel ? Color::white() : (special ? Hex(0x8ff7ff) : Hex(0xf7c948));
  c.Circle(p, 21, WithAlpha(Color::black(), 0.25f));
  // The light centre is moved 5 pixels up and left, which makes the flat disc look domed.
  c.Circle(p, 19, Paint::Radial({p.x - 5, p.y - 5}, 26, Lighten(disc, 0.35f), disc));
  c.Ring(p, 18, 18, 2.5f, rim);
  if (special) {
    c.Polygon({{p.x - 11, p.y - 4}, {p.x - 6, p.y - 11}, {p.x + 6, p.y - 11}, {p.x + 11, p.y - 4}, {p.x, p.y + 12}},
              Paint::Linear({p.x, p.y - 11}, Hex(0xffffff), {p.x, p.y + 12}, Hex(0xff7ad9)));
    // The special family has a gem in place of both star and crown.
    return;
  }
  c.Star({p.x, p.y + 3}, 11, 4.6f, 5, 0, angel ? Color::white() : Hex(0xffd84a));
  // The crown sits on the badge: the actual image.
  const float top = p.y - 34;
  // At level 4 the band is 15 wide, so p.y is 45 and the crown's middle point reaches y = 8, on
  // top of the frame. The badge therefore has to be painted after PaintFrameBand.
  c.Polygon({{p.x - 15, p.y - 16}, {p.x - 17, top}, {p.x - 7, top + 8}, {p.x, top - 3}, {p.x + 7, top + 8},
             {p.x + 17, top}, {p.x + 15, p.y - 16}},
            Paint::Linear({0, top}, Hex(0xffe98a), {0, p.y - 16}, Hex(0xe0a81e)));
  c.Circle({p.x, top - 3}, 2.6f, angel ? Hex(0x8fd3ff) : Hex(0xe0233f));
  c.Circle({p.x - 17, top}, 2.2f, Color::white());
  c.Circle({p.x + 17, top}, 2.2f, Color::white());
}

void PaintPips(Canvas& c, const CardFace& face, int count) {
  const float spacing = 24;
  const float y = 322;
  // Centres the row on x = 128: three pips land at 104, 128 and 152, a single one at 128.
  const float x0 = 128.0f - spacing * static_cast<float>(count - 1) / 2.0f;
  for (int i = 0; i < count; ++i) {
    const Vector2 p{x0 + spacing * static_cast<float>(i), y};
    switch (face.family) {
      case CardFamily::Angel:
        // Each pip is a larger shape with a smaller one over it, and the difference shows as an
        // outline.
        c.Star(p, 11, 4.8f, 5, 0, Hex(0xb7791f));
        c.Star(p, 9, 3.9f, 5, 0, Hex(0xffd84a));
        break;
      case CardFamily::Devil:
        c.Polygon({{p.x, p.y - 11}, {p.x + 8, p.y}, {p.x, p.y + 11}, {p.x - 8, p.y}}, Hex(0x1a0620));
        c.Polygon({{p.x, p.y - 8.5f}, {p.x + 6, p.y}, {p.x, p.y + 8.5f}, {p.x - 6, p.y}}, Hex(0xff3352));
        break;
      case CardFamily::Basic:
        PaintHeart(c, {p.x, p.y - 1}, 10, Color::white());
        PaintHeart(c, {p.x, p.y}, 7.5f, face.look.accent);
        break;
      case CardFamily::Special:
        c.Polygon({{p.x, p.y - 11}, {p.x + 9, p.y - 2}, {p.x, p.y + 11}, {p.x - 9, p.y - 2}}, Hex(0x241650));
        c.Polygon({{p.x, p.y - 8}, {p.x + 6.5f, p.y - 2}, {p.x, p.y + 8}, {p.x - 6.5f, p.y - 2}},
                  Paint::Linear({p.x, p.y - 8}, Hex(0xffffff), {p.x, p.y + 8}, Hex(0x7af4ff)));
        break;
    }
  }
}

std::string Upper(const std::string& text) {
  std::string out = text;
  // The cast matters because std::toupper is undefined for negative values other than EOF, which a
  // plain char can hold for non-ASCII bytes.
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

void PaintBanner(Canvas& c, const CardFace& face, const Theme& t) {
  const std::string name = Upper(face.name);
  int scale = 2;
  // A name wider than 140 pixels at double size drops to single size. There is no further step, so
  // a very long name simply widens the banner.
  if (PixelTextWidth(name, scale) > 140) scale = 1;
  // Half the text plus 14 pixels of padding, but at least 60: a text 80 wide keeps the minimum,
  // and one 140 wide gives 84.
  const float half = std::max(60.0f, static_cast<float>(PixelTextWidth(name, scale)) / 2.0f + 14.0f);
  const float y0 = 336;
  const float y1 = 362;
  c.RoundedRect(128 - half, y0 + 2, 128 + half, y1 + 2, 12, WithAlpha(Color::black(), 0.25f));
  c.RoundedRect(128 - half, y0, 128 + half, y1, 12, t.banner);
  c.RoundedRectOutline(128 - half, y0, 128 + half, y1, 12, 2, t.bannerEdge);
  // The smaller text starts 3 pixels lower to stay near the middle of the banner's fixed height.
  DrawPixelText(c, name, 128, static_cast<int>(y0) + (scale == 2 ? 6 : 9), scale, t.nameText, t.nameShadow);
}

const char* FamilyName(CardFamily f) {
  switch (f) {
    case CardFamily::Basic: return "basic";
    case CardFamily::Angel: return "angel";
    case CardFamily::Devil: return "devil";
    case CardFamily::Special: return "special";
  }
  // Reached only by a value outside the enumerators; the function still has to return a string for
  // it.
  return "card";
}

// Paints a face whose level is already in its family's range.
void PaintWholeCard(const CardFace& f, std::vector<std::uint8_t>& out) {
  const Theme theme = ThemeOf(f);
  // One generator serves the background and then the corner flames. An extra draw in
  // PaintBackground would therefore change the flames of a devil card as well.
  Rng rng(SeedOf(f));
  Canvas c(kCardWidth, kCardHeight);

  // From here on the order is the depth: wings and back hair behind the body, then face, fringe,
  // accessory and head marks, with frame, icon, badge, pips and banner above the picture.
  PaintBackground(c, f, theme, rng);
  if (f.family == CardFamily::Angel) PaintAngelWings(c, f.level);
  if (f.family == CardFamily::Devil) PaintBatWings(c, f.level);
  PaintHairBack(c, f.look);
  PaintBody(c, f, theme);
  // Tail and foot flames go over the body but under the face and front hair.
  if (f.family == CardFamily::Devil) {
    PaintTail(c, f.level);
    PaintCornerFlames(c, f.level, rng);
  }
  PaintFace(c, f);
  PaintHairFront(c, f.look);
  PaintAccessory(c, f.look);
  if (f.family == CardFamily::Angel) PaintHalo(c, f.level);
  if (f.family == CardFamily::Devil) PaintHorns(c, f.level);

  PaintFrameBand(c, f, theme);
  PaintFamilyIcon(c, f, theme);
  const bool top = (IsSide(f.family) && f.level == 4) || (f.family == CardFamily::Special && f.level == 3);
  if (top) PaintCrownBadge(c, f, theme);
  // Side cards stop at three pips: level 4 shows three and is told apart by the crown badge. The
  // special family's level 3 has both three pips and the badge.
  const int pips = IsSide(f.family) ? std::min(f.level, 3) : f.level;
  if (pips > 0) PaintPips(c, f, pips);
  PaintBanner(c, f, theme);
  // Comes last because it trims whatever lies in the corners, including background and frame;
  // anything painted later would show outside the rounded edge.
  c.ClipToRoundedRect(0, 0, kW, kH, kCorner);
  c.WriteRgba8(out);
}

// `level` indexes the colour table directly and must be 0 to 4, which FramePicture ensures by
// clamping.
void PaintFrameLevel(int level, std::vector<std::uint8_t>& out) {
  struct Look {
    Color light, dark, inner;
  };
  // One row per level: the two ends of the band's gradient, then the inner line, which also
  // colours the level marks.
  static constexpr std::uint32_t kColours[5][3] = {
      {0xffffff, 0xdfe3ea, 0xb9c0cc},  // plain
      {0xe6a46a, 0x8a5428, 0xffd6b0},  // bronze
      {0xf6f8fb, 0x98a2ae, 0xffffff},  // silver
      {0xffe98a, 0xc8961e, 0xfff7d1},  // gold
      {0xff7ad9, 0x7af4ff, 0xfff36b},  // prismatic
  };
  const auto& k = kColours[level];
  const float th = 6.0f + 3.0f * static_cast<float>(level);
  Canvas c(kCardWidth, kCardHeight);
  c.RoundedRectOutline(0, 0, kW, kH, kCorner, th, Paint::Linear({0, 0}, Hex(k[0]), {kW, kH}, Hex(k[1])));
  // The radius follows the band inwards as on the cards. At level 4 the band is 18 wide, the
  // difference is 0 and the minimum of 4 applies.
  c.RoundedRectOutline(th, th, kW - th, kH - th, std::max(4.0f, kCorner - th), 2, Hex(k[2]));
  if (level >= 3) {
    const float m = th / 2 + 2;
    for (const Vector2& p : {Vector2{m + 6, m + 6}, Vector2{kW - m - 6, m + 6}, Vector2{m + 6, kH - m - 6},
                             Vector2{kW - m - 6, kH - m - 6}}) {
      if (level == 4) c.Polygon({{p.x, p.y - 9}, {p.x + 7, p.y}, {p.x, p.y + 9}, {p.x - 7, p.y}}, Hex(0xffffff));
      else c.Star(p, 8, 3.4f, 5, 0, Hex(0xfff7d1));
    }
  }
  // One mark per level, 24 apart and centred, so level 0 has none and level 3 has them at 104, 128
  // and 152. The radius is capped at half the band less 0.5, giving 4 in the 9-pixel band of level
  // 1, so a mark never spills out of it.
  for (int i = 0; i < level; ++i) {
    // Level marks on the bottom edge, so frames of different levels differ at a glance.
    const float x = 128.0f - 12.0f * static_cast<float>(level - 1) + 24.0f * static_cast<float>(i);
    c.Circle({x, kH - th / 2}, std::min(5.0f, th / 2 - 0.5f), Hex(k[2]));
  }
  c.ClipToRoundedRect(0, 0, kW, kH, kCorner);
  c.WriteRgba8(out);
}

}  // namespace

// Returns quickly with only the name and size settled; the painting waits in the callback. An
// out-of-range level is logged and clamped, not rejected: angel level 0 becomes 1 and basic level
// 5 becomes 3.
engine::TexturePtr CardPicture(const CardFace& face) {
  const int maxLevel = IsSide(face.family) ? 4 : 3;
  const int minLevel = IsSide(face.family) ? 1 : 0;
  CardFace f = face;
  f.level = std::clamp(face.level, minLevel, maxLevel);
  if (f.level != face.level) {
    engine::Debug::LogWarning(fmt::format("PaintCard: {} has no {} level {}; painting level {}", face.name,
                                          FamilyName(face.family), face.level, f.level));
  }
  // Uses the clamped level, so the name describes the picture that is actually painted.
  std::string name = fmt::format("card/{}/{}-{}", f.name, FamilyName(f.family), f.level);
  // The callback captures its own copy of the face, because it may run long after the caller's has
  // gone, possibly on one of PaintAll's worker threads.
  return engine::Texture2D::Deferred(kCardWidth, kCardHeight, std::move(name),
                                     [f](std::vector<std::uint8_t>& out) { PaintWholeCard(f, out); });
}

// Clamps without a warning, unlike CardPicture.
engine::TexturePtr FramePicture(int level) {
  level = std::clamp(level, 0, 4);
  return engine::Texture2D::Deferred(kCardWidth, kCardHeight, fmt::format("card/frame-{}", level),
                                     [level](std::vector<std::uint8_t>& out) { PaintFrameLevel(level, out); });
}

// For callers that want the pixels ready on return; the level is handled as in CardPicture.
engine::TexturePtr PaintCard(const CardFace& face) {
  engine::TexturePtr picture = CardPicture(face);
  picture->EnsurePainted();
  return picture;
}

engine::TexturePtr PaintFrame(int level) {
  engine::TexturePtr picture = FramePicture(level);
  picture->EnsurePainted();
  return picture;
}

}  // namespace game::art
