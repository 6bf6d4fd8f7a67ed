#pragma once
// Sizes its own rect to the min or preferred size of its content, as its layout group or
// graphic reports it (a scroll view's content grows with its list).
#include "engine/core/behaviour.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Applies the fit along `axis` (the layout pass calls it before the object's own group).
  void SetLayout(int axis);
};

}  // namespace engine
