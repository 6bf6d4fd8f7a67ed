#pragma once
// Children in a row (horizontal) or a column (vertical), spacing between them. Along the row each
// child gets its min size, grows towards its preferred size as room allows, and shares what is
// left by flexible size; across it a child fills the padded rect or its preferred size. With
// childControl off a child keeps its own size and is only placed; childForceExpand gives every
// child a flexible share of at least 1.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const RectTransform& child, int axis) const;
  bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool vertical_;
};

}  // namespace engine
