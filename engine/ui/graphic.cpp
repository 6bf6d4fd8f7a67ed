/*
 * Answers what the event system, the layout and the drawing ask of a coloured rect: whether a
 * point hits it, its preferred size, and its colour after tint and canvas groups. The group state
 * is gathered from the ancestors on each call, so nothing is cached here.
 */
#include "engine/ui/graphic.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/ui/axis.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// A group alpha of 0.5, colour alpha of 0.8 and tint alpha of 0.5 give 0.2.
float Graphic::effectiveAlpha() const { return CanvasGroup::StateAt(gameObject()).alpha * color_.a * tint_.a; }

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  c.a *= CanvasGroup::StateAt(gameObject()).alpha;
  return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && ui::RectangleContainsScreenPoint(*rt, screenPoint);
}

// A negative size passes through unchanged and means no preference.
float Graphic::LayoutPreferredSize(int axis) const { return ui::Get(preferredSize(), axis); }

void Graphic::Awake() {
  if (!rectTransform())
    Debug::LogError(fmt::format("The graphic on '{}' needs a RectTransform and will not be drawn: create the "
                                "object with ui::CreateUIObject",
                                gameObject().name()));
}

void Graphic::HashState(StateHasher& h) const {
  h.Add(color_.r);
  h.Add(color_.g);
  h.Add(color_.b);
  h.Add(color_.a);
  h.Add(tint_.a);
  h.Add(raycastTarget);
}

}  // namespace engine
