// track_preview: checks a tracks file and draws a stage's track from above. See README.md
// ("Adding a stage") for its use.
#include <exception>
#include <iostream>

#include "tools/track_preview/track_preview_run.h"

int main(int argc, char** argv) {
  // Whatever a check missed ends with a message and exit 1, never an abort.
  try {
    return tools::track_preview::RunTrackPreview(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "track_preview: " << e.what() << '\n';
  }
  return 1;
}
