#pragma once
// The track_preview program: checks a tracks file the way the game does at start-up and, with
// --out, draws one stage's built track from above into a PNG. The file's shooter runs (its
// "shooterRuns" section) are checked too when it has them; --shooter draws one of them.
//
// Exit codes: 0 the file is good (and the picture written); 1 the file is broken (one message
// naming the file, the entry and the field) or the picture cannot be written; 2 a usage error.
#include <ostream>
#include <string>

namespace tools::track_preview {

struct PreviewOptions {
  std::string file;  // empty: the game's assets/tracks.json
  int stage = 0;
  bool shooter = false;  // the file's shooter runs instead of its stages
  std::string out;   // empty: check only
  float pixelsPerUnit = 12;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

int RunTrackPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err);
/// Parses the command line, then runs.
int RunTrackPreview(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tools::track_preview
