#pragma once
#include "app/cli.h"

namespace engine {
class World;
}

namespace app::desktop {

/// Opens the 540 x 960 "Halo Horns" window and runs the world in it until the window is closed,
/// the game quits, or the --frames / --seconds budget is spent. With --screenshot, the last
/// frame is saved as a PNG and every frame advances a fixed 1/60 s. Returns the exit code; 1
/// with a one-line message when there is no display.
int RunDesktop(engine::World& world, const Options& options);

}  // namespace app::desktop
