#pragma once
// Saves what has been drawn into the back buffer as a PNG.
#include <string>

namespace app::desktop {

/// Reads the bound framebuffer (call before the swap), flips it to top-row-first and writes it
/// to `path`. False (with an error logged) when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace app::desktop
