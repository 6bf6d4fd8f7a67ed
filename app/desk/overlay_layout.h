#pragma once
// The layouts of the service overlays: the full-screen test ad, the banner strip, the consent
// form and the review card. Each is laid out afresh every frame from the service's state and the
// look of its controls (focus, hover, press), into the controls that take the pointer and the
// keys and the boxes and texts that show them.
//
// Sizes are given in the UI's reference pixels (1080 x 1920 portrait) and scaled to the screen as
// the game's canvas is, so the overlays sit in proportion to the game's own screens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/desk/overlay_draw_list.h"
#include "platform/ads/banner_state.h"
#include "platform/ads/shown_ad.h"
#include "platform/consent/consent_form_kind.h"

namespace app::desk {

enum class OverlayAction {
  CloseAd,
  AdCallToAction,
  ConsentAccept,
  ConsentDecline,
  ConsentDismiss,
  ReviewStar,  // value: the stars, 1 to 5
  ReviewSubmit,
  ReviewNotNow,
  CloseBannerPage,
};

struct ControlId {
  OverlayAction action = OverlayAction::CloseAd;
  int value = 0;
  bool operator==(const ControlId&) const = default;
};

struct OverlayControl {
  ControlId id;
  engine::Rect rect;
  bool enabled = true;
};

/// How the controls look this frame.
struct ControlLook {
  std::optional<ControlId> focused;
  std::optional<ControlId> hovered;
  std::optional<ControlId> pressed;
  /// The focus ring shows once the keys are in use (a mouse player never sees it).
  bool showFocus = false;

  bool IsFocused(const ControlId& id) const { return showFocus && focused == id; }
  bool IsHovered(const ControlId& id) const { return hovered == id; }
  bool IsPressed(const ControlId& id) const { return pressed == id; }
};

/// The size of text in pixels (wrapped to `wrapWidth` when it is above 0). The desktop measures
/// with its fonts; EstimateText stands in without them.
using TextMeasurer = std::function<engine::Vector2(const std::string& text, float fontSize, bool bold, float wrapWidth)>;
engine::Vector2 EstimateText(const std::string& text, float fontSize, bool bold, float wrapWidth);

struct OverlayScreen {
  static constexpr float kReferenceWidth = 1080.0f, kReferenceHeight = 1920.0f;
  float width = 1;
  float height = 1;
  /// Screen pixels per reference pixel (the canvas' fit: the smaller of the two ratios).
  float unit = 1;

  static OverlayScreen Of(int widthPixels, int heightPixels);
  float u(float referencePixels) const { return referencePixels * unit; }
  /// A rect given by its top-left corner measured from the screen's top-left, in screen pixels.
  engine::Rect FromTop(float x, float yFromTop, float w, float h) const { return {x, height - yFromTop - h, w, h}; }
  engine::Rect whole() const { return {0, 0, width, height}; }
};

struct OverlayLayout {
  std::vector<OverlayControl> controls;
  /// Where the overlay catches the pointer (everything, for the full-screen ones).
  std::vector<engine::Rect> solid;
  OverlayDrawList draw;

  /// The enabled control under `p`, or null.
  const OverlayControl* Hit(engine::Vector2 p) const;
  const OverlayControl* Find(const ControlId& id) const;
  bool Covers(engine::Vector2 p) const;
};

/// The full-screen test ad: its countdown and progress, the close button once it is offered,
/// the ad's card with a call to action, and for the rewarded kinds whether the reward is earned.
OverlayLayout LayoutAdOverlay(const platform::ShownAd& ad, double adSeconds, const OverlayScreen& screen,
                              const ControlLook& look, const TextMeasurer& measure);

/// A banner as the phone shows it: a strip across the screen at the top or bottom holding the
/// banner (its size in density-independent points), or the banner alone at a corner or centre.
OverlayLayout LayoutBanner(const platform::BannerState& banner, const OverlayScreen& screen,
                           const TextMeasurer& measure);
/// Screen pixels per density-independent point on this screen (a phone's 1080 pixels are about
/// 393 points).
float PixelsPerPoint(const OverlayScreen& screen);

/// The consent form (consent or privacy options): its text and the answers it offers.
OverlayLayout LayoutConsentDialog(platform::ConsentFormKind kind, const OverlayScreen& screen, const ControlLook& look,
                                  const TextMeasurer& measure);

/// A banner's "Learn more" page after a click: the advertiser's page over the game, with a close
/// button at the top.
OverlayLayout LayoutBannerPage(const OverlayScreen& screen, const ControlLook& look, const TextMeasurer& measure);

/// The review card: five stars (`rating` lit, 0 for none), "Not now" and "Submit" (offered once a
/// star is picked).
OverlayLayout LayoutReviewDialog(int rating, const OverlayScreen& screen, const ControlLook& look,
                                 const TextMeasurer& measure);

}  // namespace app::desk
