#pragma once
// The shell's managers that live for the whole session, made once at start-up next to the
// advertisement manager: push messages and analytics, the connectivity checker, the player's
// settings, and a log line for every scene that arrives ("Scene loaded: GameScene").
namespace engine {
class World;
}

namespace game {

void StartShellServices(engine::World& world);

}  // namespace game
