// The full-screen test ad.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/desk/overlay_layout.h"
#include "app/desk/overlay_style.h"

namespace app::desk {

namespace {

using style::Rgb;

// The colours are held by value and the two texts point at string literals, so a KindLook can be
// copied and kept freely.
struct KindLook {
  engine::Color top, bottom;                  // the screen behind the card
  engine::Color creativeTop, creativeBottom;  // the ad's picture
  const char* icon;
  const char* title;
};

// Interstitial and Banner leave the switch and share the look at the end, which also serves a
// value outside the enum. With no default label, compilers can warn when a new kind is added but
// not handled.
KindLook LookOf(platform::AdKind kind) {
  switch (kind) {
    case platform::AdKind::Rewarded:
      return {Rgb(255, 150, 60), Rgb(214, 52, 110), Rgb(255, 214, 96), Rgb(255, 128, 64), "\u2605", "Test rewarded ad"};
    case platform::AdKind::RewardedInterstitial:
      return {Rgb(18, 150, 150), Rgb(24, 72, 128), Rgb(128, 232, 204), Rgb(40, 150, 206), "\u2726",
              "Test rewarded interstitial ad"};
    case platform::AdKind::AppOpen:
      return {Rgb(52, 118, 240), Rgb(120, 190, 255), Rgb(170, 216, 255), Rgb(84, 132, 240), "\u2600",
              "Test app open ad"};
    case platform::AdKind::Interstitial:
    case platform::AdKind::Banner:
      break;
  }
  return {Rgb(72, 38, 160), Rgb(150, 60, 170), Rgb(255, 132, 186), Rgb(255, 168, 92), "\u25B6", "Test interstitial ad"};
}

// Rounds up, so 4.2 shows as 5 and the count reaches 0 when the time is really over. The small
// subtraction absorbs rounding noise: 3.0000001 gives 3, not 4. Negative times count as 0.
int WholeSeconds(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-6)); }

}  // namespace

// Computes the whole ad screen from its arguments and keeps nothing between calls, so the
// countdown moves because the caller passes a fresh ShownAd. Rects have their origin at the bottom
// left with y growing upwards; FromTop is used where a distance from the top edge is easier. Boxes
// and texts are added back to front, so moving a call changes what covers what.
OverlayLayout LayoutAdOverlay(const platform::ShownAd& ad, double adSeconds, const OverlayScreen& s,
                              const ControlLook& look, const TextMeasurer& measure) {
  OverlayLayout out;
  OverlayDrawList& d = out.draw;
  const KindLook kind = LookOf(ad.kind);
  const float W = s.width, H = s.height;
  out.solid.push_back(s.whole());

  // The screen: the kind's gradient and two soft discs of light.
  d.Box(s.whole(), 0, kind.top, kind.bottom);
  const float disc = s.u(900);
  // Both discs hang over a corner: this one starts 0.55 of its size from the right edge, leaving
  // 45% of its width off screen, and 40% of its height is above the top.
  d.Box({W - disc * 0.55f, H - disc * 0.6f, disc, disc}, disc / 2, engine::Color{1, 1, 1, 0.10f}).blur = s.u(60);
  d.Box({-disc * 0.45f, -disc * 0.35f, disc, disc}, disc / 2, engine::Color{1, 1, 1, 0.08f}).blur = s.u(60);

  // Top bar: the test tag on the left, the countdown and the close button on the right.
  const float margin = s.u(48), barTop = s.u(64);
  const engine::Rect tag = s.FromTop(margin, barTop + s.u(14), s.u(210), s.u(76));
  d.Box(tag, tag.height / 2, style::kTagYellow);
  d.Text(tag, "Test Ad", s.u(38), style::kTagInk, true);

  // The right edge still free in the top bar. The close button takes its space first if there is
  // one; otherwise the countdown pill sits at the margin itself.
  float right = W - margin;
  const float closeSize = s.u(112);
  if (ad.canClose) {
    OverlayControl close{{OverlayAction::CloseAd}, s.FromTop(right - closeSize, barTop, closeSize, closeSize), true};
    out.controls.push_back(close);
    style::Panel(d, s, close.rect, closeSize / 2);
    const bool hot = look.IsHovered(close.id) || look.IsPressed(close.id);
    d.Text(close.rect, "\u00D7", s.u(84), hot ? style::kPrimaryBottom : style::kInk, true);
    if (look.IsFocused(close.id)) style::FocusRing(d, s, close.rect, closeSize / 2);
    right -= closeSize + s.u(24);
  }
  const int secondsLeft = WholeSeconds(ad.secondsLeft);
  if (secondsLeft > 0) {
    const std::string text =
        ad.rewarded ? fmt::format("Reward in {}s", secondsLeft) : fmt::format("Ad ends in {}s", secondsLeft);
    // At least 260 units wide, and wider when the text needs it, with 36 units of padding on
    // either side.
    const float width = std::max(s.u(260), measure(text, s.u(40), true, 0).x + s.u(72));
    // The offset of 14 centres the 84-unit pill on the 112-unit close button: 14 + 42 = 56.
    const engine::Rect pill = s.FromTop(right - width, barTop + s.u(14), width, s.u(84));
    d.Box(pill, pill.height / 2, engine::Color{0, 0, 0, 0.38f});
    d.Text(pill, text, s.u(40), engine::Color::white(), true);
  }

  // The ad itself: a card with its picture, its line and a call to action.
  const float cardWidth = std::min(s.u(900), W - 2 * margin);
  const float cardHeight = s.u(1060);
  // Taking 0.45 of the height rather than half puts the card's centre 5% of its height, 53 units,
  // above the middle of the screen. That leaves more room underneath for the hint and the progress
  // bar.
  const engine::Rect card{(W - cardWidth) / 2, H * 0.5f - cardHeight * 0.45f, cardWidth, cardHeight};
  style::Panel(d, s, card, s.u(56));
  const float pad = s.u(32);
  // Hangs from the card's top edge. With a height of 1060, a pad of 32 and a picture of 520, 508
  // units remain below it for the title, the line and the button.
  const engine::Rect creative{card.x + pad, card.y + card.height - pad - s.u(520), card.width - 2 * pad, s.u(520)};
  d.Box(creative, s.u(40), kind.creativeTop, kind.creativeBottom);
  // A soft glow behind the picture's emblem.
  const float glow = creative.height * 0.62f;
  const engine::Vector2 mid = creative.center();
  d.Box({mid.x - glow / 2, mid.y - glow / 2, glow, glow}, glow / 2, engine::Color{1, 1, 1, 0.22f}).blur = s.u(40);
  d.Text(creative, kind.icon, s.u(230), engine::Color{1, 1, 1, 0.95f}, true);
  d.Text({creative.x, creative.y + s.u(16), creative.width, s.u(48)}, "320 \u00D7 480 test creative", s.u(30),
         engine::Color{1, 1, 1, 0.8f});

  const float textWidth = card.width - 2 * s.u(64);
  const engine::Rect title{card.x + s.u(64), creative.y - s.u(40) - s.u(76), textWidth, s.u(76)};
  // The longest title shrinks to the card rather than running past it.
  const float titleSize = std::min(s.u(58), s.u(58) * textWidth / std::max(1.0f, measure(kind.title, s.u(58), true, 0).x));
  d.Text(title, kind.title, titleSize, style::kInk, true);
  const std::string line = "Ads like this one keep Halo Horns free to play.";
  // Measured with the wrap width, so the height covers every line and the box can be hung 16 units
  // under the title.
  const float lineHeight = measure(line, s.u(40), false, textWidth).y;
  d.Text({title.x, title.y - s.u(16) - lineHeight, textWidth, lineHeight}, line, s.u(40), style::kMutedInk, false,
         TextAlign::Center, true);

  OverlayControl call{{OverlayAction::AdCallToAction}, {card.x + (card.width - s.u(560)) / 2, card.y + s.u(64), s.u(560), s.u(124)}, true};
  // The close button is already in the list at this point, so appending would put the call second.
  out.controls.insert(out.controls.begin(), call);  // the call comes first in the focus order
  style::Button(d, s, call, "Learn more", style::ButtonKind::Call, look);

  // Under the card: what the viewer gets for watching.
  std::string hint;
  // Uses the same rounded seconds as the pill, so the pill goes away in the same frame in which
  // the hint says the reward is earned.
  if (ad.rewarded) hint = secondsLeft > 0 ? "Watch to the end to earn your reward" : "\u2713 Reward earned! Close the ad to collect it.";
  else if (ad.kind == platform::AdKind::AppOpen) hint = "Welcome back! Close the ad to return to the game.";
  if (!hint.empty()) {
    const float hintHeight = measure(hint, s.u(44), true, W - 2 * margin).y;
    d.Text({margin, card.y - s.u(56) - hintHeight, W - 2 * margin, hintHeight}, hint, s.u(44), engine::Color::white(),
           true, TextAlign::Center, true);
  }

  // The progress of the countdown along the bottom.
  const engine::Rect track{margin, s.u(96), W - 2 * margin, s.u(16)};
  d.Box(track, track.height / 2, engine::Color{1, 1, 1, 0.25f});
  // An ad without a length would divide by zero; with 1 as the total and no time left, the bar
  // simply shows as full.
  const double total = adSeconds > 0 ? adSeconds : 1.0;
  // With 30 seconds in all and 7.5 left, this is 0.75. The clamp covers a remaining time that is
  // negative or longer than the total.
  const float done = static_cast<float>(std::clamp(1.0 - ad.secondsLeft / total, 0.0, 1.0));
  engine::Rect fill = track;
  // Never narrower than it is high, so the rounded ends keep their shape; at the start the fill is
  // a round dot.
  fill.width = std::max(track.height, track.width * done);
  d.Box(fill, track.height / 2, engine::Color{1, 1, 1, 0.92f});
  return out;
}

}  // namespace app::desk
