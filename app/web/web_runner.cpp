#include "app/web/web_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/desk/service_overlays.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/overlay_renderer.h"
#include "app/web/save_sync.h"
#include "app/web/web_audio.h"
#include "app/web/web_input.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "platform/save/save_store.h"

namespace app::web {

namespace {

constexpr const char* kCanvas = "#canvas";
// The drawing buffer follows the canvas's size on screen times the device pixel ratio, up to
// the UI's reference height: a phone's 3x screen would cost more than it shows.
constexpr double kMaxDrawableHeight = 1920;

// Tells the page how the game is doing: the first drawn frame's time since the page started,
// and the mean frame interval and work time of the last second (for the status line, the
// browser test and the figures in the docs).
EM_JS(void, hh_web_report_first_frame, (), {
  Module['hhFirstFrameMs'] = performance.now();
  if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame'](Module['hhFirstFrameMs']);
});
EM_JS(void, hh_web_report_frames, (int frames, double intervalMs, double workMs, int saves), {
  Module['hhStats'] = {frames: frames, intervalMs: intervalMs, workMs: workMs, saves: saves};
});

// Everything the loop needs between animation frames. Made once and never freed: the browser
// runs the loop until the page goes.
struct WebApp {
  WebApp(engine::World& w, const Options& o, const platform::LocalServices::Local& devices,
         const std::filesystem::path& saveFolder)
      : world(w),
        options(o),
        renderer(w.AddSystem<desktop::GlRenderer>(w)),
        overlays(o.autoplay ? platform::LocalServices::Local{} : devices),
        input(w, overlays, audio, kCanvas),
        save(saveFolder) {
    overlays.set_textMeasurer(overlayRenderer.Measurer());
  }

  engine::World& world;
  Options options;
  desktop::GlRenderer& renderer;
  desktop::OverlayRenderer overlayRenderer;
  desk::ServiceOverlays overlays;
  WebAudio audio;
  WebInput input;
  SaveSync save;
  double started = emscripten_get_now();
  double last = started;
  bool hidden = false;
  long frame = 0;
  // The last second's figures.
  int windowFrames = 0;
  double windowStart = started;
  double windowWork = 0;
};

WebApp* g_app = nullptr;  // for the probe (web_probe.cpp)

void FitCanvas(WebApp& app) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  cssWidth = std::max(cssWidth, 1.0);
  cssHeight = std::max(cssHeight, 1.0);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxDrawableHeight / cssHeight);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * std::max(ratio, 0.1))));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * std::max(ratio, 0.1))));
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
  if (current[0] != width || current[1] != height) emscripten_set_canvas_element_size(kCanvas, width, height);
  app.input.SetSpace(cssWidth, cssHeight, width, height);
  app.world.screen.width = width;
  app.world.screen.height = height;
  app.renderer.SetTargetSize(width, height);
}

void Frame(void* arg) {
  WebApp& app = *static_cast<WebApp*>(arg);
  if (app.hidden) return;
  const double now = emscripten_get_now();
  // Seconds; a stall (a long garbage collection, a debugger) comes in as the engine's cap.
  const double measured = std::max(0.0, (now - app.last) / 1000.0);
  app.last = now;

  FitCanvas(app);
  app.world.Frame(measured);
  app.audio.Pump(app.world);
  const int width = app.world.screen.width, height = app.world.screen.height;
  if (app.overlays.Update((now - app.started) / 1000.0, width, height)) app.world.input.ReleaseAll();
  app.overlayRenderer.Render(app.overlays.drawList(), width, height);
  const engine::Vector3 shake = app.overlays.cameraOffset();
  app.renderer.set_viewOffset({shake.x, shake.y, shake.z});
  app.save.Poll();

  if (app.frame++ == 0) hh_web_report_first_frame();
  ++app.windowFrames;
  app.windowWork += emscripten_get_now() - now;
  if (now - app.windowStart >= 1000.0) {
    hh_web_report_frames(app.windowFrames, (now - app.windowStart) / app.windowFrames, app.windowWork / app.windowFrames,
                         app.save.started());
    app.windowFrames = 0;
    app.windowWork = 0;
    app.windowStart = now;
  }
  if (app.world.application.quitRequested) {
    // A page has no quitting; the game's last frame stays on the canvas.
    engine::Debug::Log("The game asked to quit; the page keeps its last frame");
    emscripten_cancel_main_loop();
  }
}

// A hidden tab pauses the game as a phone's home button does, and silences it.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  WebApp& app = *static_cast<WebApp*>(user);
  const bool hidden = e->hidden != 0;
  if (hidden == app.hidden) return EM_TRUE;
  app.hidden = hidden;
  if (hidden) app.world.input.ReleaseAll();
  if (app.world.applicationPaused() != hidden) app.world.SetApplicationPaused(hidden);
  app.audio.SetSuspended(hidden);
  // The time away is not game time.
  app.last = emscripten_get_now();
  return EM_TRUE;
}

}  // namespace

engine::World* ProbedWorld() { return g_app ? &g_app->world : nullptr; }
int ProbedSaveWrites() { return g_app ? g_app->save.started() : 0; }
bool ProbedSaveSettled() { return g_app && g_app->save.settled(); }
const desk::ServiceOverlays* ProbedOverlays() { return g_app ? &g_app->overlays : nullptr; }

int RunWeb(engine::World& world, const Options& options, const platform::LocalServices::Local& devices) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    std::fprintf(stderr, "halohorns: this browser has no WebGL 2\n");
    EM_ASM({
      if (typeof Module['onNoWebGL'] === 'function') Module['onNoWebGL']();
    });
    return 1;
  }

  const std::filesystem::path savePath =
      options.savePath.empty() ? platform::SaveStore::DefaultPath() : std::filesystem::path(options.savePath);
  // Never freed: the loop below runs until the page is closed.
  auto* app = new WebApp(world, options, devices, savePath.parent_path());
  g_app = app;
  if (!app->renderer.ok()) engine::Debug::LogError("The renderer's shaders did not build; the canvas stays black");
  emscripten_set_visibilitychange_callback(app, EM_TRUE, OnVisibility);
  // The browser's animation frames drive the loop; this call does not return.
  emscripten_set_main_loop_arg(Frame, app, 0, EM_TRUE);
  return 0;
}

}  // namespace app::web
