#pragma once
// A headless world with the whole set of local device services in their synchronous mode (on a
// scratch folder, so the consent file starts empty), moved on by the game's own frame clock as
// the app does, and the shell's templates registered.
#include <memory>

#include "platform/app_info/local_services.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace shell_test {

class ShellRig {
 public:
  explicit ShellRig(platform::LocalServiceOptions options = {}, bool withSave = true);

  engine::World& world() { return w.world(); }
  engine::World* operator->() { return &w.world(); }
  /// One frame of the game, then the services' clock moved on by the same time.
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  /// Pulls or puts back the network cable (the local reachability's override).
  void SetOnline(bool online);
  /// The position of the first log line starting with `prefix`, or -1.
  int LineOf(std::string_view prefix) const;

  save_test::ScratchDir dir;
  testing_support::HeadlessWorld w;
  std::shared_ptr<platform::LocalServices> devices;
};

}  // namespace shell_test
