/*
 * Shows the local services' ads, forms, review card and banners, and carries the player's answers
 * back to them. Update polls the services, picks at most one modal and lays everything out; the
 * pointer and key handlers then work on that layout, and Activate passes a choice to its service.
 * The controls' look feeds the layout, so a change of look is followed by Relayout. Once a service
 * accepts a close, closing_ blocks further choices until Update finds a different modal key.
 */
#include "app/desk/service_overlays.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::desk {

// A service may be null, so each use checks first. The destructor takes back the same flags set
// here.
ServiceOverlays::ServiceOverlays(platform::LocalServices::Local services) : services_(std::move(services)) {
  if (services_.ads) services_.ads->SetPresenterAttached(true);
  if (services_.consent) services_.consent->SetPresenterAttached(true);
  if (services_.review) services_.review->SetPresenterAttached(true);
  if (services_.haptics) services_.haptics->SetPresenterAttached(true);
}

ServiceOverlays::~ServiceOverlays() {
  if (services_.ads) services_.ads->SetPresenterAttached(false);
  if (services_.consent) services_.consent->SetPresenterAttached(false);
  if (services_.review) services_.review->SetPresenterAttached(false);
  if (services_.haptics) services_.haptics->SetPresenterAttached(false);
}

bool ServiceOverlays::Update(double now, int width, int height) {
  now_ = now;
  screen_ = OverlayScreen::Of(width, height);
  if (services_.haptics)
    for (platform::HapticImpact impact : services_.haptics->TakePresentedImpacts()) shake_.Add(impact, now);
  shake_.Prune(now);

  // The topmost of what is up takes the screen: an ad covers a dialog, a consent form a review.
  ad_ = services_.ads ? services_.ads->ShownAdState() : std::nullopt;
  form_ = services_.consent ? services_.consent->ShownForm() : std::nullopt;
  const bool review = services_.review && services_.review->reviewOnScreen();
  // If several banners have a page open, the last in the list wins.
  std::optional<std::uint64_t> page;
  if (services_.ads)
    for (const platform::BannerState& banner : services_.ads->Banners())
      if (banner.pageOpen) page = banner.bannerId;
  Modal modal = Modal::None;
  std::string key;
  if (ad_) {
    modal = Modal::Ad;
    // The id in the key makes an ad that directly follows another count as new, so it starts with
    // a fresh look and closing_ cleared.
    key = fmt::format("ad {}", ad_->adId);
    adSeconds_ = services_.ads->knobs().adSeconds;
  } else if (form_) {
    modal = Modal::Consent;
    key = form_ == platform::ConsentFormKind::Consent ? "consent" : "privacy options";
  } else if (review) {
    modal = Modal::Review;
    key = "review";
  } else if (page) {
    modal = Modal::BannerPage;
    key = fmt::format("banner page {}", *page);
    pageBanner_ = *page;
  }
  // True only on the step from no modal to one; an ad giving way to a form doesn't count. It has
  // to be worked out before modal_ is overwritten below.
  const bool cameUp = modal != Modal::None && modal_ == Modal::None;
  // While the key stays the same, the rating, focus and press survive from one Update to the next.
  // Any change drops them: an ad that comes up over a review card with four stars picked leaves it
  // at none.
  if (key != modalKey_) {
    modalKey_ = key;
    closing_ = false;
    rating_ = 0;
    look_ = ControlLook{};
    pressOnOverlay_ = false;
    // Where the keys start: the safe answer of each, never one that spends or gives away.
    switch (modal) {
      case Modal::Ad: look_.focused = ControlId{OverlayAction::CloseAd}; break;
      case Modal::Consent: look_.focused = ControlId{OverlayAction::ConsentAccept}; break;
      case Modal::Review: look_.focused = ControlId{OverlayAction::ReviewNotNow}; break;
      case Modal::BannerPage: look_.focused = ControlId{OverlayAction::CloseBannerPage}; break;
      case Modal::None: break;
    }
  }
  modal_ = modal;
  Relayout();
  // Tested against the fresh layout even if the pointer stood still, since a control may have
  // appeared or moved under it.
  UpdateHover();
  return cameUp;
}

void ServiceOverlays::Relayout() {
  // banners_ and bannerIds_ are filled in step: PointerUp uses one index for both.
  banners_.clear();
  bannerIds_.clear();
  draw_.items.clear();
  if (services_.ads) {
    for (const platform::BannerState& banner : services_.ads->Banners()) {
      if (!banner.loaded || !banner.visible) continue;
      banners_.push_back(LayoutBanner(banner, screen_, measure_));
      bannerIds_.push_back(banner.bannerId);
      draw_.Append(banners_.back().draw);
    }
  }
  switch (modal_) {
    // ad_ and form_ are read unchecked here: Update sets modal_ to Ad or Consent only when the
    // matching one holds a value.
    case Modal::Ad: modalLayout_ = LayoutAdOverlay(*ad_, adSeconds_, screen_, look_, measure_); break;
    case Modal::Consent: modalLayout_ = LayoutConsentDialog(*form_, screen_, look_, measure_); break;
    case Modal::Review: modalLayout_ = LayoutReviewDialog(rating_, screen_, look_, measure_); break;
    case Modal::BannerPage: modalLayout_ = LayoutBannerPage(screen_, look_, measure_); break;
    case Modal::None: modalLayout_ = OverlayLayout{}; break;
  }
  // Appended last, so the modal lies over the banners.
  draw_.Append(modalLayout_.draw);
}

void ServiceOverlays::UpdateHover() {
  const OverlayControl* hit = isModal() ? modalLayout_.Hit(pointer_) : nullptr;
  std::optional<ControlId> hovered;
  if (hit) hovered = hit->id;
  // An unchanged hover skips the second layout.
  if (hovered == look_.hovered) return;
  look_.hovered = hovered;
  Relayout();
}

bool ServiceOverlays::PointerDown(engine::Vector2 p) {
  pointer_ = p;
  if (isModal()) {
    pressOnOverlay_ = true;
    // While closing, the press is still kept from the game but picks no control.
    const OverlayControl* hit = closing_ ? nullptr : modalLayout_.Hit(p);
    look_.pressed = hit ? std::optional<ControlId>(hit->id) : std::nullopt;
    Relayout();
    return true;
  }
  for (const OverlayLayout& banner : banners_)
    if (banner.Covers(p)) {
      // Remembered so that the matching release is claimed too, wherever it lands.
      pressOnOverlay_ = true;
      return true;
    }
  return false;
}

bool ServiceOverlays::PointerUp(engine::Vector2 p) {
  pointer_ = p;
  const bool ours = pressOnOverlay_ || isModal();
  pressOnOverlay_ = false;
  // Copied before the reset: the control must look released in the next layout, yet the click test
  // below still needs its id.
  const std::optional<ControlId> pressed = look_.pressed;
  look_.pressed.reset();
  if (isModal() && pressed && !closing_) {
    const OverlayControl* hit = modalLayout_.Hit(p);
    // A click is a press and a release on the same control.
    if (hit && hit->id == *pressed) Activate(*pressed);
  }
  // A tap on a banner (pressed and released on it) opens its page.
  if (!isModal() && ours && services_.ads)
    for (std::size_t i = 0; i < banners_.size(); ++i)
      if (banners_[i].Covers(p)) {
        services_.ads->ClickBanner(bannerIds_[i]);
        break;
      }
  if (isModal()) Relayout();
  return ours;
}

bool ServiceOverlays::PointerMove(engine::Vector2 p) {
  pointer_ = p;
  if (!isModal()) return false;
  UpdateHover();
  return true;
}

bool ServiceOverlays::KeyPressed(Key key) {
  if (!isModal()) return false;
  // Set even while closing, and the key is still consumed, so it doesn't fall through to the game.
  look_.showFocus = true;
  if (closing_) return true;
  switch (key) {
    case Key::Confirm:
      // Focus is only an id and may name a control that this layout lacks or has disabled, hence
      // the lookup.
      if (look_.focused)
        if (const OverlayControl* c = modalLayout_.Find(*look_.focused); c && c->enabled) Activate(c->id);
      break;
    case Key::Back: Back(); break;
    case Key::Next: MoveFocus(1); break;
    case Key::Previous: MoveFocus(-1); break;
  }
  Relayout();
  return true;
}

void ServiceOverlays::MoveFocus(int step) {
  std::vector<ControlId> order;
  for (const OverlayControl& c : modalLayout_.controls)
    if (c.enabled) order.push_back(c.id);
  if (order.empty()) return;
  // With no focus, or focus on a control that isn't enabled now, stepping enters at the first
  // control going forward and at the last going back.
  const auto at = look_.focused ? std::find(order.begin(), order.end(), *look_.focused) : order.end();
  if (at == order.end()) {
    look_.focused = step > 0 ? order.front() : order.back();
    return;
  }
  const int n = static_cast<int>(order.size());
  const int i = static_cast<int>(at - order.begin());
  // The remainder of a negative number is negative in C++, so n is added before the second one:
  // with three controls, a step of -1 from 0 gives 2.
  look_.focused = order[static_cast<std::size_t>(((i + step) % n + n) % n)];
}

void ServiceOverlays::Back() {
  switch (modal_) {
    case Modal::Ad:
      // Before the close button is offered there is no way out, as on a phone.
      if (ad_ && ad_->canClose) Activate(ControlId{OverlayAction::CloseAd});
      break;
    case Modal::Consent: Activate(ControlId{OverlayAction::ConsentDismiss}); break;
    case Modal::Review: Activate(ControlId{OverlayAction::ReviewNotNow}); break;
    case Modal::BannerPage: Activate(ControlId{OverlayAction::CloseBannerPage}); break;
    case Modal::None: break;
  }
}

// The id may refer into modalLayout_, so nothing here may call Relayout; the callers do that
// afterwards. A close that the service answers with false leaves closing_ false and the controls
// live.
void ServiceOverlays::Activate(const ControlId& id) {
  switch (id.action) {
    case OverlayAction::CloseAd:
      if (services_.ads && ad_ && ad_->canClose) closing_ = services_.ads->CloseShownAd();
      break;
    case OverlayAction::AdCallToAction:
      // closing_ stays as it is: following the ad doesn't close it.
      if (services_.ads) services_.ads->ClickShownAd();
      break;
    case OverlayAction::ConsentAccept:
    case OverlayAction::ConsentDecline:
    case OverlayAction::ConsentDismiss: {
      if (!services_.consent) break;
      const platform::ConsentAnswer answer = id.action == OverlayAction::ConsentAccept    ? platform::ConsentAnswer::Accept
                                             : id.action == OverlayAction::ConsentDecline ? platform::ConsentAnswer::Decline
                                                                                          : platform::ConsentAnswer::Dismiss;
      closing_ = services_.consent->AnswerForm(answer);
      break;
    }
    case OverlayAction::ReviewStar:
      rating_ = std::clamp(id.value, 1, 5);
      // The next Confirm posts it.
      look_.focused = ControlId{OverlayAction::ReviewSubmit};
      break;
    case OverlayAction::ReviewSubmit:
      if (services_.review && rating_ > 0) closing_ = services_.review->CloseReviewCard(rating_);
      break;
    case OverlayAction::ReviewNotNow:
      // No value means the card was closed without a rating.
      if (services_.review) closing_ = services_.review->CloseReviewCard(std::nullopt);
      break;
    case OverlayAction::CloseBannerPage:
      if (services_.ads) closing_ = services_.ads->CloseBannerPage(pageBanner_);
      break;
  }
}

}  // namespace app::desk
