// The consent form and the privacy options form.
#include <algorithm>

#include "app/desk/overlay_layout.h"
#include "app/desk/overlay_style.h"

namespace app::desk {

using style::Rgb;

// Measures the texts first, adds up the panel's height from them, then places the rows from the
// top down. Both kinds offer accept and decline; the privacy options form adds a Close link, which
// gives a way out with an action of its own instead of an answer.
OverlayLayout LayoutConsentDialog(platform::ConsentFormKind kind, const OverlayScreen& s, const ControlLook& look,
                                  const TextMeasurer& measure) {
  OverlayLayout out;
  OverlayDrawList& d = out.draw;
  out.solid.push_back(s.whole());
  style::Backdrop(d, s);

  const bool privacy = kind == platform::ConsentFormKind::PrivacyOptions;
  const std::string title = privacy ? "Privacy options" : "Your privacy matters";
  const std::string body =
      privacy ? "Choose whether Halo Horns and its ad partners may use data from this device to show you ads that "
                "suit you. You can come back here at any time."
              : "Halo Horns and its ad partners would like to use data from this device to show you ads that suit "
                "you and to measure how they do. You can change your choice at any time in the settings.";
  const std::string footer = "Test form \u00B7 your answer stays on this device";

  const float pad = s.u(64);
  // Leaves at least 48 units on each side of the panel on narrow screens.
  const float width = std::min(s.u(920), s.width - s.u(96));
  const float inner = width - 2 * pad;
  const float icon = s.u(150), button = s.u(128), link = s.u(92);
  const float titleHeight = measure(title, s.u(60), true, inner).y;
  const float bodyHeight = measure(body, s.u(40), false, inner).y;
  const float footerHeight = measure(footer, s.u(30), false, inner).y;
  // For the consent form, these terms follow the rows and gaps placed below, in the same order. A
  // row or gap changed in one place has to be changed in the other, or the footer no longer ends
  // one pad above the panel's lower edge.
  float height = pad + icon + s.u(36) + titleHeight + s.u(24) + bodyHeight + s.u(52) + button + s.u(28) + button +
                 s.u(36) + footerHeight + pad;
  // The Close link is a row that the consent form does not have.
  if (privacy) height += s.u(16) + link;
  // The panel is centred, so this cap keeps 24 units free above and below it.
  height = std::min(height, s.height - s.u(48));

  const engine::Rect panel{(s.width - width) / 2, (s.height - height) / 2, width, height};
  style::Panel(d, s, panel, s.u(52));
  // Walks down the panel from its top edge.
  float cursor = panel.y + panel.height - pad;
  // Returns the lower edge of a row of height h and moves the cursor past the row and its gap.
  // From 1000, a row of 150 with a gap of 36 returns 850 and leaves the cursor at 814. Each call
  // moves the cursor, so the order of the calls is the order on the panel.
  const auto next = [&cursor](float h, float gapAfter) {
    const float top = cursor;
    cursor -= h + gapAfter;
    return top - h;
  };

  const engine::Rect badge{panel.x + (width - icon) / 2, next(icon, s.u(36)), icon, icon};
  d.Box(badge, icon / 2, style::kPrimaryTop, style::kPrimaryBottom);
  d.Text(badge, "\u2713", s.u(86), engine::Color::white(), true);
  d.Text({panel.x + pad, next(titleHeight, s.u(24)), inner, titleHeight}, title, s.u(60), style::kInk, true,
         TextAlign::Center, true);
  d.Text({panel.x + pad, next(bodyHeight, s.u(52)), inner, bodyHeight}, body, s.u(40), style::kMutedInk, false,
         TextAlign::Center, true);

  const OverlayControl accept{{OverlayAction::ConsentAccept}, {panel.x + pad, next(button, s.u(28)), inner, button}, true};
  const OverlayControl decline{{OverlayAction::ConsentDecline}, {panel.x + pad, next(button, s.u(16)), inner, button}, true};
  // Accept is listed ahead of decline, matching their order on the panel; Close is appended after
  // them.
  out.controls = {accept, decline};
  style::Button(d, s, accept, "Consent", style::ButtonKind::Primary, look);
  style::Button(d, s, decline, "Do not consent", style::ButtonKind::Secondary, look);
  if (privacy) {
    const OverlayControl close{{OverlayAction::ConsentDismiss}, {panel.x + pad, next(link, s.u(20)), inner, link}, true};
    out.controls.push_back(close);
    style::Button(d, s, close, "Close", style::ButtonKind::Link, look);
  } else {
    // Decline left a gap of 16, so 20 more make up the 36 units counted before the footer in the
    // height.
    cursor -= s.u(20);
  }
  // The last row, so it needs no gap after it.
  d.Text({panel.x + pad, next(footerHeight, 0), inner, footerHeight}, footer, s.u(30), Rgb(150, 146, 168), false,
         TextAlign::Center, true);
  return out;
}

}  // namespace app::desk
