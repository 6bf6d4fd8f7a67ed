#pragma once
// The base of the layout groups: sizes and places the object's active children (sibling order,
// RectTransforms only, those with an ignoring LayoutElement left out) inside its rect minus the
// padding. The layout pass runs it per axis, width first: CalculateLayoutInput bottom-up (so a
// group knows its children's sizes, nested groups included), then SetLayout top-down. A group is
// also a layout element: its totals are what its own parent reads.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement {
 public:
  RectOffset padding;
  /// Where children sit when they do not fill the space.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Computes min, preferred and flexible size along `axis` (0 width, 1 height).
  virtual void CalculateLayoutInput(int axis) = 0;
  /// Sizes and places the children along `axis`.
  virtual void SetLayout(int axis) = 0;

  /// The children the group lays out.
  std::vector<RectTransform*> rectChildren() const;

  float LayoutMinSize(int axis) const override { return totalMin_[Index(axis)]; }
  float LayoutPreferredSize(int axis) const override { return totalPreferred_[Index(axis)]; }
  float LayoutFlexibleSize(int axis) const override { return totalFlexible_[Index(axis)]; }

 protected:
  RectTransform* rectTransform() const;
  void SetTotals(int axis, float min, float preferred, float flexible);
  /// Where content of `requiredSpaceWithoutPadding` starts along `axis`, from the left or top
  /// edge, given the padding and the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// 0, 0.5 or 1: left/centre/right, or upper/middle/lower.
  float GetAlignmentOnAxis(int axis) const;
  /// Places the child `pos` from the left (axis 0) or top (axis 1) edge, with `size` along it.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  /// The same, keeping the child's size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

 private:
  static int Index(int axis) { return axis == 0 ? 0 : 1; }
  float totalMin_[2]{};
  float totalPreferred_[2]{};
  float totalFlexible_[2]{};
};

}  // namespace engine
