#pragma once
#include "app/cli.h"
#include "platform/app_info/local_services.h"

namespace engine {
class World;
}

namespace app::desktop {

/// Opens the 540 x 960 "Halo Horns" window and runs the world in it until the window is closed,
/// the game quits, or the --frames / --seconds budget is spent. With --screenshot, the last
/// frame is saved as a PNG and every frame advances a fixed 1/60 s. The local `devices` are
/// drawn over the game (ads, banners, consent, review, haptics as a camera shake) and the desk
/// shortcuts are on. Returns the exit code; 1 with a one-line message when there is no display.
int RunDesktop(engine::World& world, const Options& options, const platform::LocalServices::Local& devices);

}  // namespace app::desktop
