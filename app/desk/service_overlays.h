#pragma once
// The device services on screen, for the desktop build: it attaches itself as the presenter of
// the local ad network, consent module, review service and haptics, and every frame turns what
// they have up into overlays: the shown full-screen ad, the banners, the consent form, the
// review card, and a camera shake for each haptic impact.
//
// The full-screen ad and the two dialogs are modal: while one is up it takes every pointer event
// and key, and the game gets none. A banner takes the presses that land on it. The overlays'
// buttons act through the services' own presenter calls (close, click, answer, rate), so what
// the game sees is what a phone's services would report: an ad closed before its countdown
// ends pays no reward.
//
// No SDL and no GL here: the desktop feeds it events and draws its draw list.
#include <optional>
#include <string>
#include <vector>

#include "app/desk/camera_shake.h"
#include "app/desk/overlay_layout.h"
#include "platform/app_info/local_services.h"

namespace app::desk {

class ServiceOverlays {
 public:
  enum class Modal { None, Ad, Consent, Review, BannerPage };
  enum class Key { Confirm, Back, Next, Previous };

  /// Attaches to each service present (any may be null); detaches when destroyed, which hands
  /// whatever is up back to the services' knobs.
  explicit ServiceOverlays(platform::LocalServices::Local services);
  ~ServiceOverlays();
  ServiceOverlays(const ServiceOverlays&) = delete;
  ServiceOverlays& operator=(const ServiceOverlays&) = delete;

  void set_textMeasurer(TextMeasurer measure) { measure_ = measure ? std::move(measure) : TextMeasurer(EstimateText); }

  /// Reads the services at `now` (seconds on any steady clock) and lays the overlays out for a
  /// screen of this size. True when a modal overlay has just come up: the game should let go of
  /// whatever the player was holding.
  bool Update(double now, int width, int height);

  Modal modal() const { return modal_; }
  bool isModal() const { return modal_ != Modal::None; }

  // Input in screen pixels (origin bottom left). Each returns true when the overlays took the
  // event (the game must not see it).
  bool PointerDown(engine::Vector2 p);
  bool PointerUp(engine::Vector2 p);
  bool PointerMove(engine::Vector2 p);
  bool KeyPressed(Key key);

  const OverlayDrawList& drawList() const { return draw_; }
  /// The modal's layout of the last Update (controls and draw list); null when none is up.
  const OverlayLayout* modalLayout() const { return modal_ == Modal::None ? nullptr : &modalLayout_; }
  const ControlLook& look() const { return look_; }
  /// The camera's shake at the last Update.
  engine::Vector3 cameraOffset() const { return shake_.Offset(now_); }

 private:
  void Relayout();
  void Activate(const ControlId& id);
  void Back();
  void MoveFocus(int step);
  void UpdateHover();

  platform::LocalServices::Local services_;
  TextMeasurer measure_ = EstimateText;
  OverlayScreen screen_;
  double now_ = 0;

  Modal modal_ = Modal::None;
  std::string modalKey_;  // which ad, form or card is up; the controls start afresh when it changes
  bool closing_ = false;  // an answer went out: input waits until the service takes the overlay down
  std::optional<platform::ShownAd> ad_;
  double adSeconds_ = 5.0;
  std::optional<platform::ConsentFormKind> form_;
  int rating_ = 0;

  OverlayLayout modalLayout_;
  std::vector<OverlayLayout> banners_;
  std::vector<std::uint64_t> bannerIds_;  // parallel to banners_
  std::uint64_t pageBanner_ = 0;          // the banner whose page is up
  OverlayDrawList draw_;
  ControlLook look_;
  CameraShake shake_;
  engine::Vector2 pointer_;
  bool pressOnOverlay_ = false;
};

}  // namespace app::desk
