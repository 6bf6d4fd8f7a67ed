/*
 * Converts colours between RGB floats, HSV, hex integers and packed bytes, and blends them. Greys
 * have no hue, so RGBToHSV reports 0 for them. FromHex reads red from the highest colour byte
 * while ToRGBA8 writes it to the lowest, so the two packed forms are not interchangeable.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
  h = Mathf::Repeat(h, 1.0f);
  s = Mathf::Clamp01(s);
  v = Mathf::Clamp01(v);
  if (s == 0.0f) return {v, v, v, 1};
  float hh = h * 6.0f;
  // The % 6 keeps the index in range should hh reach 6. Hue 0.5 gives hh 3, sector 3 and f 0; with
  // full saturation and value, p is 0 and q is 1, which is cyan.
  int sector = static_cast<int>(std::floor(hh)) % 6;
  float f = hh - std::floor(hh);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  v = mx;
  float d = mx - mn;
  s = mx > 0 ? d / mx : 0;
  if (d == 0) {
    h = 0;
    return;
  }
  if (mx == c.r) h = (c.g - c.b) / d;
  else if (mx == c.g) h = 2 + (c.b - c.r) / d;
  else h = 4 + (c.r - c.g) / d;
  // Red as the maximum with blue above green makes h negative: (1, 0, 0.5) gives -0.5 / 6, which
  // wraps to about 0.917.
  h = Mathf::Repeat(h / 6.0f, 1.0f);
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::FromHex(std::uint32_t hex, bool hasAlpha) {
  // 0xFF8000 becomes 0xFF8000FF, so one unpacking serves both forms.
  if (!hasAlpha) hex = (hex << 8) | 0xFFu;
  return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
          (hex & 0xFF) / 255.0f};
}

std::uint32_t Color::ToRGBA8() const {
  auto byte = [](float f) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

}  // namespace engine
