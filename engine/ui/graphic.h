#pragma once
// Something a canvas draws: a rect with a colour. The renderer draws colour times tint, with the
// alpha of the canvas groups above multiplied in (drawColor). raycastTarget makes it catch the
// pointer; the event system hits graphics only.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/ui/i_layout_element.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour, public ILayoutElement {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  /// Multiplied into the drawn colour by the owner's transitions (a button's colour tint), so
  /// game code keeps control of color itself.
  Color tintColor() const { return tint_; }
  void set_tintColor(Color c) { tint_ = c; }

  bool raycastTarget = true;
  /// Optional; the renderer's default UI material when null.
  MaterialPtr material;

  /// Null when the object has no RectTransform (logged on Awake): such a graphic is not drawn.
  RectTransform* rectTransform() const;
  /// The nearest canvas at or above the object, or null.
  Canvas* canvas() const;
  /// Canvas-group alpha times colour and tint alpha.
  float effectiveAlpha() const;
  /// What the renderer draws: colour times tint, alpha times the canvas groups.
  Color drawColor() const;

  /// Whether a screen point lies on the graphic (inside its rect by default). An override may
  /// narrow the rect but not reach outside it: the event system tests the drawn bounds first.
  virtual bool Raycast(Vector2 screenPoint) const;
  /// The natural size of the content (a sprite's pixels, a text's extent); negative: none.
  virtual Vector2 preferredSize() const { return {-1, -1}; }

  float LayoutMinSize(int) const override { return 0; }
  float LayoutPreferredSize(int axis) const override;
  float LayoutFlexibleSize(int) const override { return -1; }

  void Awake() override;
  void HashState(StateHasher& h) const override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace engine
