#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"

namespace app {

int RunHeadless(engine::World& world, const Options& options) {
  constexpr double kFrame = 1.0 / 60.0;
  long frames = 600;  // ten seconds unless told otherwise
  if (options.frames) frames = *options.frames;
  else if (options.seconds) frames = static_cast<long>(std::ceil(*options.seconds / kFrame - 1e-9));
  for (long i = 0; i < frames && !world.application.quitRequested; ++i) world.Frame(kFrame);
  if (options.printStateHash) std::printf("state-hash %016llx\n", static_cast<unsigned long long>(world.StateHash()));
  return 0;
}

}  // namespace app
