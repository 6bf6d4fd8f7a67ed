#pragma once
// The desktop's stand-in for vibration: each haptic impact shakes the camera a little, harder and
// longer for stronger impacts. Pure maths on a time line, so it can be tested and the renderer
// only asks for the offset of the moment.
#include <vector>

#include "engine/math/vector.h"
#include "platform/haptics/haptics.h"

namespace app::desk {

class CameraShake {
 public:
  struct Profile {
    float amplitude;  // peak offset, in world units across the view
    double seconds;   // until it has died away
  };
  static Profile ProfileOf(platform::HapticImpact impact);
  /// Overlapping shakes add up to at most this.
  static constexpr float kMaxOffset = 0.35f;

  void Add(platform::HapticImpact impact, double now);
  /// The camera's offset at `now` in its own frame (x right, y up; z stays 0).
  engine::Vector3 Offset(double now) const;
  /// Forgets the shakes that have died away by `now`.
  void Prune(double now);
  bool idle(double now) const;

 private:
  struct Shake {
    Profile profile;
    double start;
  };
  std::vector<Shake> shakes_;
};

}  // namespace app::desk
