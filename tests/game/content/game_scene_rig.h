#pragma once
// The real game scene for the content tests: the shipped tracks and cards on a fresh save in a
// scratch folder, loaded and stepped to its first frames, with a finger's tap on named objects.
#include <cstdint>
#include <memory>

#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace content_testing {

struct GameSceneRig {
  /// Saves `stage` as the player's stage (when above 0) before the scene loads.
  explicit GameSceneRig(int stage, std::uint64_t seed = 1);

  // A finger's tap on the object's centre, through the event system.
  void Tap(const char* name);

  save_test::ScratchDir dir;
  testing_support::HeadlessWorld w;
  std::shared_ptr<platform::SaveStore> store;
};

}  // namespace content_testing
