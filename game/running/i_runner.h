#pragma once
#include "engine/math/vector.h"

namespace game {

class ITrackNode;

class IRunner {
 public:
  virtual ~IRunner() = default;
  virtual bool IsRunning() const = 0;
  /// Where the character actually is, sideways offset included.
  virtual engine::Vector3 RunningPosition() const = 0;
  virtual void OnGameStart() = 0;
  virtual void OnGameFinish() = 0;
  virtual void SetNextNode(ITrackNode* node) = 0;
  virtual void OnArrivalAtNode() = 0;
};

}  // namespace game
