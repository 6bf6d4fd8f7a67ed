// track_preview: checks a tracks file and draws a stage's track from above. See README.md
// ("Adding a stage") for its use.
#include <iostream>

#include "tools/track_preview/track_preview_run.h"

int main(int argc, char** argv) { return tools::track_preview::RunTrackPreview(argc, argv, std::cout, std::cerr); }
