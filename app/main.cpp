// halohorns: the game's entry point. Parses the command line, sets up the log, registers the
// scenes and runs the loop (headless for now; the desktop window plugs in here).
#include <cstdio>

#include "app/cli.h"
#include "app/headless_runner.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace {

void RegisterScenes(engine::World& world) {
  // The build order: the loading scene comes first. Until the game's scenes exist, an empty one
  // stands in so the loop can run.
  world.sceneManager.Register({"Empty", 0, [](engine::World&) {}, nullptr});
}

}  // namespace

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  const app::Options& options = parsed.options;

  if (options.quiet) engine::Debug::SetStderrEnabled(false);
  if (!options.logFile.empty() && !engine::Debug::OpenLogFile(options.logFile)) {
    std::fprintf(stderr, "halohorns: cannot open the log file %s\n", options.logFile.c_str());
    return 1;
  }

  engine::World world(engine::WorldOptions{options.seed, true});
  RegisterScenes(world);
  if (options.scene.empty()) {
    world.sceneManager.LoadScene(0);
  } else if (!world.sceneManager.Find(options.scene)) {
    std::fprintf(stderr, "halohorns: there is no scene named '%s'\n", options.scene.c_str());
    return 2;
  } else {
    world.sceneManager.LoadScene(options.scene);
  }

  if (!options.headless) {
    std::fprintf(stderr, "halohorns: this build has no window yet; run it with --headless\n");
    return 1;
  }
  return app::RunHeadless(world, options);
}
