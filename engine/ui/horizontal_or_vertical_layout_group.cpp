/*
 * Lays children out in one row or column. CalculateLayoutInput sums their sizes along the main
 * axis and takes the largest across it; SetLayout then divides the actual size using those totals,
 * so it must run after them. Both get the child sizes from SizesOf, which keeps measuring and
 * placing consistent.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/ui/axis.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A child whose size is not controlled counts with its current size as both minimum and preferred.
// Expanding gives it a flexible weight of at least 1, so its cell may grow while the child keeps
// its size.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                     int axis) const {
  ChildSizes s;
  if (controls(axis)) {
    s = {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis),
         LayoutUtility::GetFlexibleSize(child, axis)};
  } else {
    const float own = ui::Get(child.size(), axis);
    s = {own, own, 0};
  }
  if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  // True when the axis is not the one the children are stacked along: axis 0 for a vertical group,
  // axis 1 for a horizontal one.
  const bool across = vertical_ != (axis == 1);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  std::vector<RectTransform*> children = rectChildren();
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, axis);
    if (across) {
      totalMin = std::max(totalMin, s.min + pad);
      totalPreferred = std::max(totalPreferred, s.preferred + pad);
      totalFlexible = std::max(totalFlexible, s.flexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop added one spacing per child, one more than there are gaps. Padding 10, two children
  // of 50 and spacing 5 give 10 + 55 + 55 - 5 = 115.
  if (!across && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = ui::Get(rt->size(), axis);
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  const float alignment = GetAlignmentOnAxis(axis);
  const bool across = vertical_ != (axis == 1);
  std::vector<RectTransform*> children = rectChildren();

  if (across) {
    const float inner = size - pad;
    for (RectTransform* c : children) {
      ChildSizes s = SizesOf(*c, axis);
      // With 200 inside the padding, a child of minimum 50 and preferred 80 gets 80, or all 200 if
      // it is flexible. A minimum above the inner size wins, and the child overflows.
      const float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = GetStartOffset(axis, required);
      if (controls(axis)) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        const float inCell = (required - ui::Get(c->size(), axis)) * alignment;
        SetChildAlongAxis(*c, axis, start + inCell);
      }
    }
    return;
  }

  const float totalMin = LayoutMinSize(axis), totalPreferred = LayoutPreferredSize(axis);
  const float totalFlexible = LayoutFlexibleSize(axis);
  float pos = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    // Without flexible children the block moves as a whole by the alignment. Otherwise the surplus
    // is shared by weight: 100 spare over weights 1 and 3 adds 25 and 75.
    if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - pad);
    else perFlexible = surplus / totalFlexible;
  }
  // Between the min and the preferred totals every child grows by the same fraction.
  float towardsPreferred = 0;
  // A size of 150 between totals of 100 and 200 gives 0.5, so a child ranging from 40 to 100 gets
  // 70. Below the minimum total the clamp holds children at their minimum and they overflow; the
  // test avoids dividing by zero.
  if (totalMin != totalPreferred) towardsPreferred = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, axis);
    const float childSize = Mathf::LerpUnclamped(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
    if (controls(axis)) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      // The child keeps its size, and the alignment decides how the rest of its cell is split
      // around it.
      const float inCell = (childSize - ui::Get(c->size(), axis)) * alignment;
      SetChildAlongAxis(*c, axis, pos + inCell);
    }
    pos += childSize + spacing;
  }
}

}  // namespace engine
