// The store review card.
#include <algorithm>

#include "app/desk/overlay_layout.h"
#include "app/desk/overlay_style.h"

namespace app::desk {

using style::Rgb;

// Measures the texts first, because the panel's height and centring depend on them, then fills the
// panel from the top down. Controls are added in reading order, which is also the order the keys
// step through.
OverlayLayout LayoutReviewDialog(int rating, const OverlayScreen& s, const ControlLook& look,
                                 const TextMeasurer& measure) {
  OverlayLayout out;
  OverlayDrawList& d = out.draw;
  out.solid.push_back(s.whole());
  style::Backdrop(d, s);
  rating = std::clamp(rating, 0, 5);

  const std::string title = "Enjoying Halo Horns?";
  const std::string body =
      rating > 0 ? "Thank you! Tap Submit to post your rating." : "Tap a star to rate the game on the store.";
  const std::string footer = "Test review card \u00B7 nothing is posted";

  const float pad = s.u(64);
  const float width = std::min(s.u(900), s.width - s.u(96));
  const float inner = width - 2 * pad;
  // The stars shrink on narrow screens so that five of them and four gaps of 16 fit. At unit 1 and
  // 1080 px across, inner is 772 and the limit 141.6, so they keep 128.
  const float icon = s.u(180), star = std::min(s.u(128), (inner - 4 * s.u(16)) / 5), button = s.u(124);
  // Each text is measured with the size, weight and wrap width it is drawn with below; change one
  // and the other must follow, or the rows no longer fit.
  const float titleHeight = measure(title, s.u(58), true, inner).y;
  const float bodyHeight = measure(body, s.u(40), false, inner).y;
  const float footerHeight = measure(footer, s.u(30), false, inner).y;
  // The same rows and gaps as the calls to next below, plus the padding: a new row needs its term
  // here too.
  const float height = std::min(s.height - s.u(48), pad + icon + s.u(32) + titleHeight + s.u(18) + bodyHeight + s.u(40) +
                                                        star + s.u(52) + button + s.u(32) + footerHeight + pad);

  const engine::Rect panel{(s.width - width) / 2, (s.height - height) / 2, width, height};
  style::Panel(d, s, panel, s.u(52));
  float cursor = panel.y + panel.height - pad;
  // Returns the row's bottom edge, as y grows upwards. With the cursor at 1000, next(180, 32)
  // gives 820 and leaves 788. Each call uses up space, so call it once a row, in display order.
  const auto next = [&cursor](float h, float gapAfter) {
    const float top = cursor;
    cursor -= h + gapAfter;
    return top - h;
  };

  // The game's icon, as the store shows it.
  const engine::Rect badge{panel.x + (width - icon) / 2, next(icon, s.u(32)), icon, icon};
  d.Box(badge, s.u(44), Rgb(255, 120, 170), Rgb(124, 72, 232));
  d.Text(badge, "HH", s.u(76), engine::Color::white(), true);
  d.Text({panel.x + pad, next(titleHeight, s.u(18)), inner, titleHeight}, title, s.u(58), style::kInk, true,
         TextAlign::Center, true);
  d.Text({panel.x + pad, next(bodyHeight, s.u(40)), inner, bodyHeight}, body, s.u(40), style::kMutedInk, false,
         TextAlign::Center, true);

  // Hovering a star previews that rating.
  int shown = rating;
  // Only the colours follow the hover; Submit still depends on the rating picked.
  if (look.hovered && look.hovered->action == OverlayAction::ReviewStar) shown = look.hovered->value;
  const float rowY = next(star, s.u(52));
  // Spreads the row over the full inner width: (772 - 640) / 4 = 33 between stars of 128.
  const float gap = (inner - 5 * star) / 4;
  for (int i = 1; i <= 5; ++i) {
    const OverlayControl c{{OverlayAction::ReviewStar, i},
                           {panel.x + pad + static_cast<float>(i - 1) * (star + gap), rowY, star, star}, true};
    out.controls.push_back(c);
    engine::Color color = i <= shown ? style::kStarLit : style::kStarDim;
    if (look.IsPressed(c.id)) color = style::Darker(color, 0.15f);
    d.Text(c.rect, "\u2605", star * 0.92f, color, true);
    if (look.IsFocused(c.id)) style::FocusRing(d, s, c.rect, star / 2);
  }

  const float half = (inner - s.u(28)) / 2;
  const float buttonsY = next(button, s.u(32));
  const OverlayControl notNow{{OverlayAction::ReviewNotNow}, {panel.x + pad, buttonsY, half, button}, true};
  // Disabled until a star is picked, so Hit passes over it.
  const OverlayControl submit{{OverlayAction::ReviewSubmit}, {panel.x + pad + half + s.u(28), buttonsY, half, button},
                              rating > 0};
  out.controls.push_back(notNow);
  out.controls.push_back(submit);
  style::Button(d, s, notNow, "Not now", style::ButtonKind::Secondary, look);
  style::Button(d, s, submit, "Submit", style::ButtonKind::Primary, look);
  d.Text({panel.x + pad, next(footerHeight, 0), inner, footerHeight}, footer, s.u(30), Rgb(150, 146, 168), false,
         TextAlign::Center, true);
  return out;
}

}  // namespace app::desk
