#include "app/desktop/desktop_runner.h"

#include <SDL.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/desk/key_button_press.h"
#include "app/desk/key_pinch.h"
#include "app/desk/key_steering.h"
#include "app/desk/service_overlays.h"
#include "app/desktop/audio_device.h"
#include "app/desktop/desk_input.h"
#include "app/desktop/frame_stats.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/overlay_renderer.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/window.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/content/shell_screens.h"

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

// F12's screenshots go to the current folder, named by the time; a second in the same second
// gets a number.
// F9 at a desk: the phone losing and finding its network.
void ToggleNetwork(platform::DesktopReachability& reachability) {
  const engine::NetworkReachability now = reachability.Toggle();
  engine::Debug::Log(fmt::format("F9: the network is {} ({})", platform::IsReachable(now) ? "back" : "off",
                                 platform::NetworkReachabilityName(now)));
}

std::string ScreenshotName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string stem = fmt::format("halohorns-{:%Y%m%d-%H%M%S}", local);
  std::string name = stem + ".png";
  for (int i = 2; std::filesystem::exists(name) && i < 100; ++i) name = fmt::format("{}-{}.png", stem, i);
  return name;
}

}  // namespace

int RunDesktop(engine::World& world, const Options& options, const platform::LocalServices::Local& devices) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Halo Horns", 540, 960, error);
  if (!window) {
    std::fprintf(stderr, "halohorns: no display available (%s); run with --headless\n", error.c_str());
    return 1;
  }
  GlRenderer& renderer = world.AddSystem<GlRenderer>(world);
  auto& steering = world.AddSystem<desk::KeySteering>();
  world.AddSystem<desk::KeyPinch>();
  auto& buttonKeys = world.AddSystem<desk::KeyButtonPress>();
  // Declared after the window: its GL objects go before the context does.
  OverlayRenderer overlayRenderer;
  // While the bot plays, the services answer by their knobs (--ads-viewer and the rest) as in a
  // headless run: an overlay would wait for a person's close.
  desk::ServiceOverlays overlays(options.autoplay ? platform::LocalServices::Local{} : devices);
  overlays.set_textMeasurer(overlayRenderer.Measurer());
  DeskInput input(world, overlays, steering);
  AudioDevice sound;
  const bool screenshot = !options.screenshot.empty();
  const long budget = FrameBudget(options);
  int exitCode = 0;

  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  Clock::time_point last = started;
  FrameStats stats;
  bool quit = false;
  for (long frame = 0; !quit && (budget < 0 || frame < budget) && !world.application.quitRequested; ++frame) {
    const Window::Size drawable = window->drawableSize();
    const Window::Size windowSize = window->windowSize();
    const PointerSpace space{windowSize.width, windowSize.height, drawable.width, drawable.height};
    DeskInput::Outcome outcome;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input.Handle(event, space, outcome);
    if (outcome.quit) break;
    if (outcome.toggleNetwork && devices.reachability) ToggleNetwork(*devices.reachability);
    input.BeforeFrame();

    world.screen.width = drawable.width > 0 ? drawable.width : 1;
    world.screen.height = drawable.height > 0 ? drawable.height : 1;
    renderer.SetTargetSize(world.screen.width, world.screen.height);

    const Clock::time_point now = Clock::now();
    const double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    // Screenshots must not depend on how fast this machine draws.
    const int sceneBefore = world.sceneManager.GetActiveScene().handle;
    world.Frame(screenshot ? kFixedFrame : measured);
    sound.Pump(world);

    // The overlays show the services as they stand after this frame; the shake they start is
    // drawn from the next frame on.
    const double overlayClock =
        screenshot ? static_cast<double>(frame + 1) * kFixedFrame : std::chrono::duration<double>(now - started).count();
    if (overlays.Update(overlayClock, world.screen.width, world.screen.height)) world.input.ReleaseAll();
    const Clock::time_point overlayStart = Clock::now();
    overlayRenderer.Render(overlays.drawList(), world.screen.width, world.screen.height);
    const double overlayMs = std::chrono::duration<double, std::milli>(Clock::now() - overlayStart).count();
    const engine::Vector3 shake = overlays.cameraOffset();
    renderer.set_viewOffset({shake.x, shake.y, shake.z});

    // A run that ends first (the bot's last stage) still writes the picture asked for, of its
    // last frame.
    const bool lastFrame = screenshot && (frame + 1 == budget || world.application.quitRequested);
    if (lastFrame || outcome.screenshot) {
      const std::string path = lastFrame ? options.screenshot : ScreenshotName();
      if (WriteScreenshot(path, world.screen.width, world.screen.height)) {
        if (lastFrame) std::printf("screenshot written to %s\n", path.c_str());
        else engine::Debug::Log(fmt::format("Screenshot written to {}", path));
        std::fflush(stdout);
      } else if (lastFrame) {
        exitCode = 1;
      }
    }
    window->Swap();
    if (options.stats) {
      const engine::Scene scene = world.sceneManager.GetActiveScene();
      const bool gameplay = scene.handle == sceneBefore && !world.sceneManager.HasPendingLoad() &&
                            scene.name != game::content::kLoadingSceneName;
      stats.Add({renderer.lastSubmitMs() + overlayMs,
                 std::chrono::duration<double, std::milli>(Clock::now() - now).count(), renderer.drawCalls(),
                 overlayRenderer.drawCalls(), renderer.triangles(), gameplay});
    }

    if (!window->vsync() && !screenshot) {
      // No vsync: hold the frame rate the game asked for.
      const int fps = world.application.targetFrameRate > 0 ? world.application.targetFrameRate : 60;
      const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      const Clock::time_point due = now + period;
      std::this_thread::sleep_until(due);
    }
  }
  if (options.stats) std::printf("%s\n", stats.Summary().c_str());
  if (options.printStateHash) std::printf("state-hash %016llx\n", static_cast<unsigned long long>(world.StateHash()));
  // GL objects die with the context: the renderer goes first. The keys leave with the window.
  world.RemoveSystem(&renderer);
  world.RemoveSystem(&steering);
  world.RemoveSystem(&buttonKeys);
  return exitCode;
}

}  // namespace app::desktop
