#pragma once

namespace engine {

/// The drawable area in pixels. Headless worlds use the UI's 1080 x 1920 reference size.
struct Screen {
  int width = 1080;
  int height = 1920;
};

}  // namespace engine
