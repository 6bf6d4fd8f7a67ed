#pragma once
// Keeps a world's Application::internetReachability in step with a reachability service, so game
// code that reads the engine's field sees the device. It reads once on creation (the first frame
// already sees the truth) and after every frame's Update; the service's own cache keeps that cheap.
#include <memory>

#include "engine/core/frame_system.h"
#include "platform/reachability/reachability.h"

namespace engine {
class World;
}

namespace platform {

class ReachabilityFeed final : public engine::FrameSystem {
 public:
  /// Added with world.AddSystem<ReachabilityFeed>(world, source).
  ReachabilityFeed(engine::World& world, std::shared_ptr<Reachability> source);
  void AfterUpdate(engine::World& world) override;

 private:
  void Feed(engine::World& world);
  std::shared_ptr<Reachability> source_;
};

}  // namespace platform
