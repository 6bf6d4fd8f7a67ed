#pragma once
// Debug aids for looking at the shell's screens mid-run: after S seconds of game time in the game
// scene, open the pause screen (--pause-after) or pull the network cable (--offline-after).
#include <memory>
#include <optional>

namespace engine {
class World;
}
namespace platform {
class DesktopReachability;
}

namespace app {

void StartDebugTriggers(engine::World& world, std::optional<double> pauseAfter, std::optional<double> offlineAfter,
                        std::shared_ptr<platform::DesktopReachability> reachability);

}  // namespace app
