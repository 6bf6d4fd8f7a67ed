#pragma once
// A component that tells layouts how big its object wants to be. Sizes below zero mean "no
// opinion"; among the components of one object that give a value, the highest layoutPriority
// wins and equal priorities take the largest value (LayoutUtility does the asking).

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// axis 0 is the width, 1 the height.
  virtual float LayoutMinSize(int axis) const = 0;
  virtual float LayoutPreferredSize(int axis) const = 0;
  virtual float LayoutFlexibleSize(int axis) const = 0;
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
