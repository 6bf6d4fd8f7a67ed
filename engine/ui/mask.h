#pragma once
// Clips the object's children to its rect (scroll views). The renderer clips to the rect's
// screen bounds; the event system does not hit clipped-away children either.
#include "engine/core/behaviour.h"

namespace engine {

class Mask : public Behaviour {
 public:
  /// Draw the graphic on the mask object itself (it is still hit when hidden).
  bool showMaskGraphic = true;
};

}  // namespace engine
