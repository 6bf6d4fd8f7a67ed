/*
 * Finds the top canvas of a tree, works out how many screen pixels one of its units covers, and
 * lays its rect over the screen. A nested canvas takes the root's scale and is left alone by
 * FitToScreen. Enabling registers the canvas with the world's UISystem and fits it at once;
 * disabling takes it out again.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// NaN is turned into 0 before the clamp, because one NaN here would spread through scaleFactor
// into the size and scale of the whole tree.
void Canvas::set_matchWidthOrHeight(float match) { match_ = std::isnan(match) ? 0.0f : Mathf::Clamp01(match); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(&transform()); }

float Canvas::scaleFactor() const {
  // The root has no canvas above it, so this calls itself once at most.
  if (!isRootCanvas()) return rootCanvas()->scaleFactor();
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Screen& screen = world().screen;
  // Written as !(x > 0) so that a NaN reference size also falls back to 1, along with zero and
  // negative ones.
  if (screen.width <= 0 || screen.height <= 0 || !(referenceResolution.x > 0) || !(referenceResolution.y > 0))
    return 1.0f;
  // Blending the logarithms keeps the result symmetric: twice as wide and half as tall at
  // match 0.5 gives 1, where a linear blend would give 1.25.
  float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
  // For a 1080 x 960 screen and a 1080 x 1920 reference the logarithms are 0 and -1: match 0 gives
  // 1, match 1 gives 0.5 and match 0.5 gives about 0.71.
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  const Screen& screen = world().screen;
  const float s = scaleFactor();
  Vector2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  rt->SetAnchors(Vector2::zero(), Vector2::zero());
  rt->set_pivot({0.5f, 0.5f});
  // With both anchors on the same point, sizeDelta is the full size: 540 x 960 pixels at s = 0.5
  // make a rect of 1080 x 1920 units.
  rt->set_sizeDelta(pixels / s);
  // One canvas unit is s pixels and the canvas centre is the screen centre, so everything below
  // has screen pixels as world coordinates, whatever holds the canvas.
  rt->set_rotation(Quaternion::identity());
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  // Dividing by the parent's scale cancels it: s = 0.5 under a parent scaled by 2 gives a local
  // scale of 0.25. An axis the parent scales to zero keeps s, which avoids a division by zero.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
  rt->set_localScale({safeDiv(s, parentScale.x), safeDiv(s, parentScale.y), safeDiv(s, parentScale.z)});
  rt->set_position({pixels.x / 2, pixels.y / 2, 0});
  rt->SyncLocalPosition();
}

void Canvas::ForceUpdateCanvases(World& world) { UISystem::Of(world).UpdateCanvases(); }

void Canvas::Awake() {
  if (!rectTransform())
    Debug::LogError(fmt::format("Canvas on '{}' needs a RectTransform: create it with ui::CreateUIObject",
                                gameObject().name()));
}

void Canvas::OnEnable() {
  UISystem::Of(world()).Register(*this);
  FitToScreen();
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Find(world())) ui->Unregister(*this);
}

void Canvas::HashState(StateHasher& h) const {
  h.Add(sortingOrder);
  h.Add(overrideSorting);
  h.Add(match_);
}

}  // namespace engine
