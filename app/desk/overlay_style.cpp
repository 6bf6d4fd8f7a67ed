/*
 * Builds the overlays' shared look by appending boxes and texts to a draw list. Later items lie
 * over earlier ones, so shadows and lips go in before faces, and faces before labels. Sizes pass
 * through the screen's unit, so the look scales with the layout.
 */
#include "app/desk/overlay_style.h"

#include <algorithm>

namespace app::desk::style {

// Moves each channel that share of the way to white and keeps alpha: 0.5 by 0.12 gives 0.56.
engine::Color Lighter(engine::Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

engine::Color Darker(engine::Color c, float amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// A negative amount grows the rect on every side; the shadow and the focus ring rely on that.
engine::Rect Inset(engine::Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

void Backdrop(OverlayDrawList& draw, const OverlayScreen& screen) { draw.Box(screen.whole(), 0, kBackdrop); }

void Panel(OverlayDrawList& draw, const OverlayScreen& screen, engine::Rect rect, float radius, engine::Color top,
           engine::Color bottom) {
  // The shadow falls a little below the panel and fades out around it.
  const float blur = screen.u(36);
  // At unit 1 the shadow reaches 24 px below the panel, while its top edge lies 12 px under the
  // panel's.
  engine::Rect shadow = Inset(rect, -screen.u(6));
  shadow.y -= screen.u(18);
  draw.Box(shadow, radius + blur * 0.5f, kShadow).blur = blur;
  draw.Box(rect, radius, top, bottom);
}

void FocusRing(OverlayDrawList& draw, const OverlayScreen& screen, engine::Rect rect, float radius) {
  const float gap = screen.u(10);
  // The clear fill leaves the control visible inside the ring. Adding the gap to the radius keeps
  // both curves parallel.
  OverlayItem& ring = draw.Box(Inset(rect, -gap), radius + gap, engine::Color::clear());
  ring.border = screen.u(7);
  ring.borderColor = kFocus;
}

void Button(OverlayDrawList& draw, const OverlayScreen& screen, const OverlayControl& control, const std::string& label,
            ButtonKind kind, const ControlLook& look) {
  const engine::Rect r = control.rect;
  const float radius = std::min(r.width, r.height) * 0.5f;
  // The label shrinks on low buttons: at unit 1 a height of 124 keeps 46, a height of 100 gives
  // 42.
  const float fontSize = std::min(screen.u(46), r.height * 0.42f);
  const bool hover = control.enabled && look.IsHovered(control.id);
  const bool pressed = control.enabled && look.IsPressed(control.id);
  // Pressed buttons sink a little; hovered ones brighten.
  const auto state = [&](engine::Color c) {
    if (pressed) return Darker(c, 0.14f);
    if (hover) return Lighter(c, 0.12f);
    return c;
  };
  engine::Rect face = r;
  if (pressed) face.y -= screen.u(4);

  switch (kind) {
    case ButtonKind::Primary:
    case ButtonKind::Call: {
      engine::Color top = kind == ButtonKind::Call ? kCallTop : kPrimaryTop;
      engine::Color bottom = kind == ButtonKind::Call ? kCallBottom : kPrimaryBottom;
      if (!control.enabled) {
        top = bottom = Rgb(200, 196, 214);
      }
      // A darker lip under the face gives the pill its depth.
      engine::Rect lip = r;
      // The lip is placed from the resting rect, so pressing narrows the visible step from 8 to 4
      // reference pixels.
      lip.y -= screen.u(8);
      draw.Box(lip, radius, Darker(bottom, 0.25f));
      draw.Box(face, radius, state(top), state(bottom));
      draw.Text(face, label, fontSize, control.enabled ? engine::Color::white() : Rgb(250, 250, 255), true);
      break;
    }
    case ButtonKind::Secondary: {
      // The border must be set before Text is added: that push may move the vector's storage and
      // leave this reference dangling.
      OverlayItem& box = draw.Box(face, radius, state(kPanel), state(kPanelTint));
      box.border = screen.u(5);
      box.borderColor = control.enabled ? kPrimaryBottom : kStarDim;
      draw.Text(face, label, fontSize, control.enabled ? kPrimaryBottom : kMutedInk, true);
      break;
    }
    case ButtonKind::Link:
      draw.Text(face, label, fontSize * 0.9f, hover ? kPrimaryBottom : kMutedInk, hover);
      break;
  }
  if (look.IsFocused(control.id)) FocusRing(draw, screen, r, radius);
}

}  // namespace app::desk::style
