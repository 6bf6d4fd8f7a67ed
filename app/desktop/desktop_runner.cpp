#include "app/desktop/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/desktop/audio_device.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/input_bridge.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/window.h"
#include "engine/core/world.h"

namespace app::desktop {

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// How many frames to run: none means until the window closes.
long FrameBudget(const Options& o) {
  long frames = -1;
  if (o.frames) frames = *o.frames;
  else if (o.seconds) frames = static_cast<long>(std::ceil(*o.seconds / kFixedFrame - 1e-9));
  // A screenshot needs at least one drawn frame.
  if (!o.screenshot.empty() && frames < 1) frames = 1;
  return frames;
}

void PrintStats(std::vector<double> workMs, const GlRenderer& renderer) {
  if (workMs.empty()) {
    std::printf("stats: no frame was drawn\n");
    return;
  }
  double sum = 0;
  for (double ms : workMs) sum += ms;
  std::sort(workMs.begin(), workMs.end());
  const double p95 = workMs[std::min(workMs.size() - 1, workMs.size() * 95 / 100)];
  std::printf("stats: %zu frames, work per frame %.2f ms mean, %.2f ms p95, %.2f ms worst; "
              "last frame %d draw calls, %ld triangles\n",
              workMs.size(), sum / static_cast<double>(workMs.size()), p95, workMs.back(), renderer.drawCalls(),
              renderer.triangles());
}

}  // namespace

int RunDesktop(engine::World& world, const Options& options) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Halo Horns", 540, 960, error);
  if (!window) {
    std::fprintf(stderr, "halohorns: no display available (%s); run with --headless\n", error.c_str());
    return 1;
  }
  GlRenderer& renderer = world.AddSystem<GlRenderer>(world);
  AudioDevice sound;
  const bool screenshot = !options.screenshot.empty();
  const long budget = FrameBudget(options);
  int exitCode = 0;

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  // Time spent in each frame's work (events, simulation, drawing, swap), for --stats.
  std::vector<double> workMs;
  bool quit = false;
  for (long frame = 0; !quit && (budget < 0 || frame < budget) && !world.application.quitRequested; ++frame) {
    const Window::Size drawable = window->drawableSize();
    const Window::Size windowSize = window->windowSize();
    const PointerSpace space{windowSize.width, windowSize.height, drawable.width, drawable.height};
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (ForwardEvent(event, world, space)) quit = true;
    if (quit) break;

    world.screen.width = drawable.width > 0 ? drawable.width : 1;
    world.screen.height = drawable.height > 0 ? drawable.height : 1;
    renderer.SetTargetSize(world.screen.width, world.screen.height);

    const Clock::time_point now = Clock::now();
    const double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    // Screenshots must not depend on how fast this machine draws.
    world.Frame(screenshot ? kFixedFrame : measured);
    sound.Pump(world);

    if (screenshot && frame + 1 == budget) {
      if (WriteScreenshot(options.screenshot, world.screen.width, world.screen.height)) {
        std::printf("screenshot written to %s\n", options.screenshot.c_str());
        std::fflush(stdout);
      } else {
        exitCode = 1;
      }
    }
    window->Swap();
    if (options.stats) workMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());

    if (!window->vsync() && !screenshot) {
      // No vsync: hold the frame rate the game asked for.
      const int fps = world.application.targetFrameRate > 0 ? world.application.targetFrameRate : 60;
      const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      const Clock::time_point due = now + period;
      std::this_thread::sleep_until(due);
    }
  }
  if (options.stats) PrintStats(workMs, renderer);
  if (options.printStateHash) std::printf("state-hash %016llx\n", static_cast<unsigned long long>(world.StateHash()));
  // GL objects die with the context: the renderer goes first.
  world.RemoveSystem(&renderer);
  return exitCode;
}

}  // namespace app::desktop
