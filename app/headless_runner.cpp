#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"

namespace app {

int RunHeadless(engine::World& world, const Options& options) {
  constexpr double kFrame = 1.0 / 60.0;
  long frames = 600;  // ten seconds unless told otherwise
  if (options.frames) {
    frames = *options.frames;
  } else if (options.seconds) {
    frames = static_cast<long>(std::ceil(*options.seconds / kFrame - 1e-9));
  } else if (options.autoplay) {
    // The bot ends the run once it has played its stages; ten minutes of game time a stage (a
    // day when it plays on) keep a stuck run from going on for ever.
    // A trade takes well under a stage's time; the stages played on the way to the next table
    // count too.
    const long stages = options.trades > 0 ? options.trades + 4 : options.stages > 0 ? options.stages : 144;
    frames = stages * 10 * 60 * 60;
  }
  long i = 0;
  for (; i < frames && !world.application.quitRequested; ++i) world.Frame(kFrame);
  if (options.autoplay && !options.frames && !options.seconds && !world.application.quitRequested)
    std::fprintf(stderr, "halohorns: the bot did not finish its %d %s in %ld frames\n",
                 options.trades > 0 ? options.trades : options.stages, options.trades > 0 ? "trades" : "stages", i);
  if (options.printStateHash) std::printf("state-hash %016llx\n", static_cast<unsigned long long>(world.StateHash()));
  return 0;
}

}  // namespace app
