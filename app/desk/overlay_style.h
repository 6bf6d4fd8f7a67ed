#pragma once
// The look shared by the service overlays: the palette, panels with a soft shadow, pill buttons
// with their hover, press, disabled and focus looks.
#include <string>

#include "app/desk/overlay_layout.h"

namespace app::desk::style {

constexpr engine::Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

inline constexpr engine::Color kInk = Rgb(34, 30, 52);
inline constexpr engine::Color kMutedInk = Rgb(104, 100, 124);
inline constexpr engine::Color kPanel = Rgb(255, 255, 255);
inline constexpr engine::Color kPanelTint = Rgb(246, 243, 252);
inline constexpr engine::Color kBackdrop = Rgb(14, 8, 30, 0.62f);
inline constexpr engine::Color kShadow = Rgb(10, 4, 24, 0.45f);
inline constexpr engine::Color kPrimaryTop = Rgb(122, 92, 255);
inline constexpr engine::Color kPrimaryBottom = Rgb(92, 56, 226);
inline constexpr engine::Color kCallTop = Rgb(70, 214, 120);
inline constexpr engine::Color kCallBottom = Rgb(32, 168, 84);
inline constexpr engine::Color kTagYellow = Rgb(255, 212, 64);
inline constexpr engine::Color kTagInk = Rgb(66, 48, 0);
inline constexpr engine::Color kFocus = Rgb(255, 200, 60);
inline constexpr engine::Color kStarLit = Rgb(255, 184, 28);
inline constexpr engine::Color kStarDim = Rgb(214, 210, 226);

enum class ButtonKind {
  Primary,    // filled violet, white text
  Secondary,  // white with a violet border and text
  Call,       // the ad's green call to action
  Link,       // text only
};

/// A modal's dimmed backdrop over the whole screen.
void Backdrop(OverlayDrawList& draw, const OverlayScreen& screen);
/// A rounded panel with its shadow.
void Panel(OverlayDrawList& draw, const OverlayScreen& screen, engine::Rect rect, float radius,
           engine::Color top = kPanel, engine::Color bottom = kPanel);
/// A pill button for `control`, with the look its state calls for.
void Button(OverlayDrawList& draw, const OverlayScreen& screen, const OverlayControl& control, const std::string& label,
            ButtonKind kind, const ControlLook& look);
/// The keyboard focus ring around a control's rect.
void FocusRing(OverlayDrawList& draw, const OverlayScreen& screen, engine::Rect rect, float radius);

engine::Color Lighter(engine::Color c, float amount);
engine::Color Darker(engine::Color c, float amount);
engine::Rect Inset(engine::Rect r, float by);

}  // namespace app::desk::style
