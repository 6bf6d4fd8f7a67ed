#pragma once
// The state machine as its clients see it: a readable and writable state and a change event.
#include "engine/core/event.h"

namespace game {

template <class T>
class IRunningManager {
 public:
  virtual ~IRunningManager() = default;
  virtual T GameState() const = 0;
  /// Sets the state and dispatches it to every handler, even when it is the current state.
  virtual void SetGameState(T value) = 0;
  /// Handlers get the new state. Added twice, a handler runs twice; removing takes the last one.
  virtual engine::Event<T>& OnStateChanged() = 0;
};

}  // namespace game
