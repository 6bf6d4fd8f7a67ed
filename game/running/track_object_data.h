#pragma once
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/math/vector.h"

namespace game {

/// The objects placed along one stage's route.
struct TrackObjectData {
  /// Lateral lane, with its shift in units of the piece size along the object's own left/right axis.
  enum class ObjectPosition : int { Middle = 0, MiddleLeft = 1, Left = 2, MiddleRight = 3, Right = 4 };

  struct TrackObjectDataElement {
    int location = 0;  // index of the route piece (0-based)
    ObjectPosition position = ObjectPosition::Middle;
    engine::PrefabPtr prefab;
    std::string prefabName;  // the template's name in the design data, for messages
    engine::Vector3 offsetPosition;  // world coordinates
    engine::Vector3 offsetRotation;  // Euler degrees, in the object's own frame
    float offsetScale = 1;
    int objectValue = 0;  // kept with the element; nothing reads it
  };

  std::vector<TrackObjectDataElement> trackObjects;

  /// Signed lateral shift of a lane in piece sizes (negative: to the left).
  static float LaneShift(ObjectPosition p);
};

inline float TrackObjectData::LaneShift(ObjectPosition p) {
  switch (p) {
    case ObjectPosition::Middle: return 0.0f;
    case ObjectPosition::MiddleLeft: return -0.1f;
    case ObjectPosition::Left: return -0.25f;
    case ObjectPosition::MiddleRight: return 0.1f;
    case ObjectPosition::Right: return 0.25f;
  }
  return 0.0f;
}

}  // namespace game
