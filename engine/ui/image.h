#pragma once
// A sprite drawn in a rect, optionally only partly (a filled gauge or a radial timer).
//
// For the renderer, BuildShape gives the drawn part as a triangle fan (around its first point) in
// local coordinates with the sprite coordinates (0..1 across the sprite's rect) of each point.
// Sliced and Tiled need sprite borders, which sprites do not carry yet: they draw as Simple.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// fillOrigin values per method.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  SpritePtr sprite;
  Type type = Type::Simple;
  /// Fit the sprite's aspect inside the rect, centred, instead of stretching it.
  bool preserveAspect = false;
  /// Radial fills run clockwise from the origin (else counter-clockwise).
  bool fillClockwise = true;

  FillMethod fillMethod() const { return fillMethod_; }
  /// An origin the new method does not have goes back to 0.
  void set_fillMethod(FillMethod method);
  int fillOrigin() const { return fillOrigin_; }
  /// 0..1 for Horizontal and Vertical, 0..3 for Radial360; other values are refused (logged).
  void set_fillOrigin(int origin);
  void set_fillOrigin(OriginHorizontal o) { set_fillOrigin(static_cast<int>(o)); }
  void set_fillOrigin(OriginVertical o) { set_fillOrigin(static_cast<int>(o)); }
  void set_fillOrigin(Origin360 o) { set_fillOrigin(static_cast<int>(o)); }
  float fillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void set_fillAmount(float amount);

  /// The local rect the sprite covers: the whole rect, or with preserveAspect the largest
  /// centred part with the sprite's aspect.
  Rect drawRect() const;
  /// The drawn part as a triangle fan; empty when nothing is drawn (a fill of 0).
  void BuildShape(std::vector<Vector2>& positions, std::vector<Vector2>& spriteCoords) const;
  /// Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  Vector2 preferredSize() const override;
  void HashState(StateHasher& h) const override;

 private:
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
};

}  // namespace engine
