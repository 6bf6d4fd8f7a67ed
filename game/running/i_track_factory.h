#pragma once

namespace game {

class ITrackFactory {
 public:
  virtual ~ITrackFactory() = default;
  /// Builds the stage's track and ends with the run Ready.
  virtual void CreateTrack(int stage) = 0;
};

}  // namespace game
