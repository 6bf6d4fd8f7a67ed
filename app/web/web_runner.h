#pragma once
// The browser front end's loop: a WebGL 2 canvas drawn by the desktop renderer's GLES 3.0 path,
// touch and mouse input, Web Audio, the save store synced to the browser's storage, and the
// browser's animation frames as the main loop. Returns only when the page cannot run the game.
#include "app/cli.h"
#include "platform/app_info/local_services.h"

namespace engine {
class World;
}

namespace app::web {

int RunWeb(engine::World& world, const Options& options, const platform::LocalServices::Local& devices);

}  // namespace app::web
