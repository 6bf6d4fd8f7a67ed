#pragma once
// The four states of a run.
#include <stdexcept>
#include <string>

namespace game {

enum class RunningGameState : int {
  Initialize = 0,  // the track is (re)built; no runner exists yet
  Ready = 1,       // the track and a runner stand at the start, waiting for the start command
  Running = 2,     // the runner moves along the track
  Finished = 3,    // the runner has arrived at the end node
};

inline const char* ToString(RunningGameState s) {
  switch (s) {
    case RunningGameState::Initialize: return "Initialize";
    case RunningGameState::Ready: return "Ready";
    case RunningGameState::Running: return "Running";
    case RunningGameState::Finished: return "Finished";
  }
  return "?";
}

/// A value outside the enumeration reaching a state handler is a programming error.
[[noreturn]] inline void ThrowStateOutOfRange(RunningGameState s, const char* parameter = "state") {
  throw std::out_of_range(std::string(parameter) + ": " + std::to_string(static_cast<int>(s)) +
                          " is not a RunningGameState");
}

}  // namespace game
