#include "game/util/infinite_loop_detector.h"

#include <fmt/format.h>

#include <mutex>

namespace game {
namespace {

// Process-wide like the loops it watches; the lock only keeps two threads from tearing it.
struct DetectorState {
  std::mutex mutex;
  std::string prevPoint;
  int detectionCount = 0;
};

DetectorState& State() {
  static DetectorState state;
  return state;
}

}  // namespace

void InfiniteLoopDetector::Run(std::string_view mn, std::string_view fp, int ln) {
  std::string point = fmt::format("{}{} : {}()", fp, ln, mn);
  DetectorState& state = State();
  std::lock_guard lock(state.mutex);
  if (point == state.prevPoint) ++state.detectionCount;
  else state.detectionCount = 0;
  if (state.detectionCount > DetectionThreshold) {
    throw InfiniteLoopDetected(fmt::format("Infinite Loop Detected: \n{}\n\n", point));
  }
  state.prevPoint = std::move(point);
}

}  // namespace game
