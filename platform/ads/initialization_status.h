#pragma once
// What Initialize reports: one entry per mediation adapter. Callers usually ignore it.
#include <map>
#include <string>

namespace platform {

struct AdapterStatus {
  enum class State { NotReady, Ready };
  State state = State::NotReady;
  std::string description;
  int latencyMillis = 0;
};

struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapters;
};

}  // namespace platform
