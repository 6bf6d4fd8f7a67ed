// A banner's landing page, opened by a click on the banner.
#include <algorithm>

#include "app/desk/overlay_layout.h"
#include "app/desk/overlay_style.h"

namespace app::desk {

using style::Rgb;

// Lays the page out from the top down: the bar with its close button, then badge, title and text.
// The close button is the one control, so the page offers no other action. Hover, press and focus
// come in through look and affect only how that button is drawn.
OverlayLayout LayoutBannerPage(const OverlayScreen& s, const ControlLook& look, const TextMeasurer& measure) {
  OverlayLayout out;
  OverlayDrawList& d = out.draw;
  out.solid.push_back(s.whole());
  // The advertiser's page fills the screen, as the phone's in-app browser does.
  d.Box(s.whole(), 0, Rgb(246, 244, 252), Rgb(246, 244, 252));

  const float pad = s.u(56);
  const float button = s.u(110);
  // The button plus 24 units above and below, 158 in all, set against the top edge because y grows
  // upwards.
  const engine::Rect bar{0, s.height - button - 2 * s.u(24), s.width, button + 2 * s.u(24)};
  d.Box(bar, 0, Rgb(124, 72, 232), Rgb(124, 72, 232));
  // Capped at a third of the screen, so that on a narrow one the heading beside it keeps some
  // room.
  const float closeWidth = std::min(s.u(300), s.width / 3);
  const OverlayControl close{{OverlayAction::CloseBannerPage},
                             {s.width - pad - closeWidth, bar.y + s.u(24), closeWidth, button}, true};
  out.controls.push_back(close);
  style::Button(d, s, close, "Close", style::ButtonKind::Secondary, look);
  // The three pads are the left margin, the gap before the button and the right margin.
  d.Text({pad, bar.y + s.u(24), s.width - closeWidth - 3 * pad, button}, "Learn more", s.u(50),
         engine::Color::white(), true, TextAlign::Left, false);

  const float inner = s.width - 2 * pad;
  const std::string title = "Test advertiser";
  const std::string body =
      "This is the page a banner opens when it is tapped. Close it to return to the game.";
  // Heights are needed before drawing, because a rect is given by its bottom edge: top minus
  // height.
  const float titleHeight = measure(title, s.u(64), true, inner).y;
  const float bodyHeight = measure(body, s.u(40), false, inner).y;
  // Holds the top edge of the next item and moves down. Each item is placed at cursor minus its
  // height, then the cursor drops by that height and a gap.
  float cursor = bar.y - s.u(120);
  const engine::Rect badge{(s.width - s.u(220)) / 2, cursor - s.u(220), s.u(220), s.u(220)};
  d.Box(badge, s.u(48), Rgb(255, 120, 170), Rgb(124, 72, 232));
  d.Text(badge, "AD", s.u(90), engine::Color::white(), true);
  cursor = badge.y - s.u(60);
  d.Text({pad, cursor - titleHeight, inner, titleHeight}, title, s.u(64), style::kInk, true, TextAlign::Center, true);
  cursor -= titleHeight + s.u(30);
  d.Text({pad, cursor - bodyHeight, inner, bodyHeight}, body, s.u(40), style::kMutedInk, false, TextAlign::Center,
         true);
  return out;
}

}  // namespace app::desk
