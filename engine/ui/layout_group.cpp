/*
 * Supplies the working parts derived layout groups share: which children take part, where the
 * per-axis totals are kept, and how padding and alignment become a start position. Positions are
 * insets from the left or top edge, so a larger value on axis 1 lies lower, although rects have y
 * pointing up.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    auto* rt = RectTransform::Of(child);
    if (!rt || !child->gameObject().activeInHierarchy() || child->gameObject().destroyPending()) continue;
    if (LayoutUtility::IgnoresLayout(*rt)) continue;
    out.push_back(rt);
  }
  return out;
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(&transform()); }

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  const int i = Index(axis);
  totalMin_[i] = min;
  totalPreferred_[i] = preferred;
  totalFlexible_[i] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? ui::HorizontalFraction(childAlignment) : ui::VerticalFractionFromTop(childAlignment);
}

// In a width of 200 with padding 10 left and 20 right, content of 100 leaves a surplus of 70;
// centred, it starts at 10 + 35 = 45. Oversized content makes the surplus negative, so unless it
// is left or top aligned it starts before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  const float available = rt ? ui::Get(rt->size(), axis) : 0.0f;
  const float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();
  const float surplus = available - (requiredSpaceWithoutPadding + paddingTotal);
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Overwrites the child's anchors on this axis with that edge; the other axis keeps its own.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, ui::Get(child.size(), axis));
}

}  // namespace engine
