/*
 * Answers what size an object wants by asking each enabled layout element on it. The public
 * getters differ only in the value they pass to Property, which applies the priority rule.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::LayoutUtility {
namespace {

template <class Get>
float Property(const RectTransform& rect, Get get) {
  float value = 0;
  // Starts below normal priorities, so the first component with an opinion wins over the initial
  // 0, even with a negative priority.
  int bestPriority = INT_MIN;
  for (auto& c : rect.gameObject().components()) {
    auto* b = dynamic_cast<const Behaviour*>(c.get());
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!b || !e || !b->isActiveAndEnabled()) continue;
    float v = get(*e);
    // Must come before the priority check: a LayoutElement left at -1 with priority 1 must not
    // hide a group's 80 at priority 0. Set to 50, it does win.
    if (!(v >= 0)) continue;  // no opinion (NaN included)
    int p = e->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      value = v;
    } else if (p == bestPriority) {
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return Property(rect, [axis](const ILayoutElement& e) { return e.LayoutMinSize(axis); });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  // Min and preferred may come from different components, so a preferred 30 next to a min of 50
  // gives 50.
  return std::max(GetMinSize(rect, axis),
                  Property(rect, [axis](const ILayoutElement& e) { return e.LayoutPreferredSize(axis); }));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  return Property(rect, [axis](const ILayoutElement& e) { return e.LayoutFlexibleSize(axis); });
}

bool IgnoresLayout(const RectTransform& rect) {
  for (LayoutElement* e : rect.gameObject().GetComponents<LayoutElement>())
    if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
  return false;
}

}  // namespace engine::LayoutUtility
