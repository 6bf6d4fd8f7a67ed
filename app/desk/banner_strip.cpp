// The banner.
#include <algorithm>

#include "app/desk/overlay_layout.h"
#include "app/desk/overlay_style.h"

namespace app::desk {

using style::Rgb;

// Places the banner's box by its position, then draws the test creative inside it. Nothing is
// returned as a control here; the area the banner occupies is reported through solid. Sizes inside
// the creative are fractions of the banner's height, so it keeps its proportions at any scale.
OverlayLayout LayoutBanner(const platform::BannerState& banner, const OverlayScreen& s, const TextMeasurer& measure) {
  OverlayLayout out;
  OverlayDrawList& d = out.draw;
  // Banner sizes are in points and the layout works in pixels. At 2 pixels per point, a 320 by 50
  // banner becomes 640 by 100, unless the screen is smaller.
  const float ppp = PixelsPerPoint(s);
  const float width = std::min(s.width, static_cast<float>(banner.size.width) * ppp);
  const float height = std::min(s.height, static_cast<float>(banner.size.height) * ppp);

  // Where the banner's box sits; top and bottom banners get a strip across the whole screen.
  const float gap = std::max(1.0f, ppp * 4);
  // The gap is added above and below: a height of 100 with a gap of 8 gives a strip of 116.
  const float stripHeight = std::min(s.height, height + 2 * gap);
  // Starts centred both ways. The strip positions change y alone, the corners replace both values,
  // and Center keeps them.
  float x = (s.width - width) / 2, y = (s.height - height) / 2;
  bool strip = false;
  switch (banner.position) {
    case platform::AdPosition::Bottom: strip = true; y = (stripHeight - height) / 2; break;
    // The strip touches the top edge and the box is centred in it. With the 116 and 100 from
    // above, the box ends 8 pixels below the top of the screen.
    case platform::AdPosition::Top: strip = true; y = s.height - stripHeight + (stripHeight - height) / 2; break;
    case platform::AdPosition::TopLeft: x = 0; y = s.height - height; break;
    case platform::AdPosition::TopRight: x = s.width - width; y = s.height - height; break;
    case platform::AdPosition::BottomLeft: x = 0; y = 0; break;
    case platform::AdPosition::BottomRight: x = s.width - width; y = 0; break;
    case platform::AdPosition::Center: break;
  }
  if (strip) {
    // The band spans the full width even where the banner is narrower, and the whole band is
    // reported as solid, not just the box.
    const engine::Rect band{0, banner.position == platform::AdPosition::Top ? s.height - stripHeight : 0, s.width,
                            stripHeight};
    d.Box(band, 0, Rgb(40, 34, 58), Rgb(28, 24, 42));
    out.solid.push_back(band);
  }
  const engine::Rect box{x, y, width, height};
  // Without a strip, just the box itself counts, leaving the screen around it out.
  if (!strip) out.solid.push_back(box);

  // The creative: a light card with the test tag, a line of text and a round call button.
  const float r = height * 0.16f;
  d.Box(box, r, Rgb(255, 255, 255), Rgb(238, 234, 248));
  const float tagHeight = height * 0.34f;
  // Placed from the top of the box: a gap of 0.1 and a tag of 0.34 of the height put its lower
  // edge at 0.56.
  const engine::Rect tag{box.x + r * 0.6f, box.y + box.height - tagHeight - height * 0.1f, tagHeight * 2.9f, tagHeight};
  d.Box(tag, r * 0.5f, style::kTagYellow);
  d.Text(tag, "Test Ad", tagHeight * 0.56f, style::kTagInk, true);

  const float button = height * 0.64f;
  const engine::Rect call{box.x + box.width - button - height * 0.18f, box.y + (box.height - button) / 2, button, button};
  d.Box(call, button / 2, style::kCallTop, style::kCallBottom);
  d.Text(call, "\u203A", button * 0.8f, engine::Color::white(), true);

  const float textLeft = tag.x + tag.width + height * 0.2f;
  // Takes what the tag on the left and the round button on the right leave free, so a change to
  // either of them changes which text fits.
  const engine::Rect line{textLeft, box.y, call.x - textLeft - height * 0.15f, box.height};
  // The longest line that fits; narrow banners get the short one rather than text spilling out.
  float size = height * 0.3f;
  std::string text = "Test banner";
  // Ordered from longest to shortest, since the first one that fits wins. If neither does, the
  // text set above stays, and its size is cut down below.
  for (const char* candidate : {"Nice job! This is a test banner.", "This is a test banner."}) {
    if (measure(candidate, size, true, 0).x <= line.width) {
      text = candidate;
      break;
    }
  }
  // Measuring at size 1 gives the width per unit of size, so the division yields the largest size
  // that fits. A text 6 wide at size 1 in a line of 75 gets at most 12.5.
  size = std::min(size, line.width / std::max(1.0f, measure(text, 1.0f, true, 0).x));
  d.Text(line, text, size, style::kInk, true, TextAlign::Left);
  return out;
}

}  // namespace app::desk
