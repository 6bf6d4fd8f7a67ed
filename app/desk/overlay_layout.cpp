#include "app/desk/overlay_layout.h"

#include <algorithm>
#include <cmath>

namespace app::desk {

namespace {
// A phone's 1080 pixels across are about 393 density-independent points.
constexpr float kReferencePoints = 393.0f;
}  // namespace

OverlayScreen OverlayScreen::Of(int widthPixels, int heightPixels) {
  OverlayScreen s;
  s.width = static_cast<float>(std::max(1, widthPixels));
  s.height = static_cast<float>(std::max(1, heightPixels));
  s.unit = std::min(s.width / kReferenceWidth, s.height / kReferenceHeight);
  return s;
}

float PixelsPerPoint(const OverlayScreen& screen) { return screen.unit * OverlayScreen::kReferenceWidth / kReferencePoints; }

engine::Vector2 EstimateText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
  // An average glyph of DejaVu Sans is a little over half the font size wide.
  const float advance = fontSize * (bold ? 0.62f : 0.56f);
  float widest = 0;
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Code points, not bytes: continuation bytes take no room.
    float width = 0;
    for (std::size_t i = start; i < end; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) width += advance;
    int wrapped = 1;
    if (wrapWidth > 0 && width > wrapWidth) {
      wrapped = static_cast<int>(std::ceil(width / wrapWidth));
      width = wrapWidth;
    }
    widest = std::max(widest, width);
    lines += wrapped;
    if (end == text.size()) break;
    start = end + 1;
  }
  return {widest, static_cast<float>(lines) * fontSize * 1.2f};
}

const OverlayControl* OverlayLayout::Hit(engine::Vector2 p) const {
  // Later controls are drawn over earlier ones.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (it->enabled && it->rect.Contains(p)) return &*it;
  return nullptr;
}

const OverlayControl* OverlayLayout::Find(const ControlId& id) const {
  for (const OverlayControl& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

bool OverlayLayout::Covers(engine::Vector2 p) const {
  return std::any_of(solid.begin(), solid.end(), [p](const engine::Rect& r) { return r.Contains(p); });
}

}  // namespace app::desk
