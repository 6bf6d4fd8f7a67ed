#pragma once

namespace game {

/// The sideways steering as the runner sees it.
class IHorizontalMovement {
 public:
  virtual ~IHorizontalMovement() = default;
  /// The last applied sideways offset.
  virtual float UserInput() const = 0;
  virtual void SetUserInput(float value) = 0;
  /// The current half-width of the track.
  virtual float MaxDistance() const = 0;
  virtual void SetMaxDistance(float value) = 0;
};

}  // namespace game
