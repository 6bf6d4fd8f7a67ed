#pragma once
#include "app/cli.h"

namespace engine {
class World;
}

namespace app {

/// Runs the world on the fixed 1/60 s frame with virtual real time, for the requested number of
/// frames (or seconds). Returns the process exit code.
int RunHeadless(engine::World& world, const Options& options);

}  // namespace app
