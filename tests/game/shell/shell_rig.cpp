/*
 * Joins a headless world to local device services and moves the two forward in step. The
 * constructor first forces the synchronous mode, the scratch folder and the ad latency over
 * whatever the caller passed, then attaches the services to the world, and the optional save store
 * with them, before adding the reachability feed and the templates. From then on a step runs a
 * world frame and afterwards advances the services by that frame's time.
 */
#include "tests/game/shell/shell_rig.h"

#include <cmath>

#include "game/content/ad_panels.h"
#include "game/content/shell_screens.h"
#include "game/shell/game_services.h"
#include "platform/reachability/reachability_feed.h"
#include "platform/save/save_store.h"

namespace shell_test {

ShellRig::ShellRig(platform::LocalServiceOptions options, bool withSave) {
  options.mode = platform::ServiceMode::Synchronous;
  options.dataFolder = dir.path();
  options.ads.loadLatencySeconds = 0.3;
  devices = std::make_shared<platform::LocalServices>(platform::MakeLocalServices(options));
  game::GameServices& services = game::GameServices::Attach(w.world());
  services.set_devices(*devices);
  if (withSave) {
    auto opened = platform::SaveStore::Open(dir / "save.db");
    if (opened.store) services.set_save(std::make_shared<platform::SaveStore>(std::move(*opened.store)));
  }
  w->AddSystem<platform::ReachabilityFeed>(w.world(), devices->reachability);
  game::content::RegisterAdTemplates(w.world());
  game::content::RegisterShellTemplates(w.world());
}

void ShellRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    w.StepFrame();
    devices->AdvanceTime(w.frameTime());
  }
}

// Part of a frame counts as a whole one. Subtracting 1e-9 keeps rounding noise from adding a
// frame: a quotient of 60.0000000001 gives 60, not 61.
void ShellRig::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / w.frameTime() - 1e-9))); }

void ShellRig::SetOnline(bool online) {
  if (online) {
    devices->local.reachability->SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  } else {
    devices->local.reachability->SetOverride(engine::NetworkReachability::NotReachable);
  }
}

int ShellRig::LineOf(std::string_view prefix) const {
  const std::vector<std::string> lines = w.log().Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace shell_test
