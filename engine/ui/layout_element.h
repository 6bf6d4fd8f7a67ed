#pragma once
// Overrides the sizes layouts read for its object (values below zero leave them alone), or takes
// the object out of its parent's layout altogether.
#include "engine/core/behaviour.h"
#include "engine/ui/i_layout_element.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  /// The parent's layout group skips this object: it keeps its own anchors and position.
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  /// Above the groups and graphics of the same object (0) by default.
  int priority = 1;

  float LayoutMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float LayoutPreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float LayoutFlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int layoutPriority() const override { return priority; }
};

}  // namespace engine
