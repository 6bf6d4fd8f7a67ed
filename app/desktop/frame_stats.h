#pragma once
// What --stats prints when the window closes. Each drawn frame is one sample; the figures are
// taken over the gameplay frames only (not the loading scene, not a frame with a scene load
// pending, not the frame that built a scene and uploaded its meshes), or over every frame when
// the run had none.
#include <string>
#include <vector>

namespace app::desktop {

struct FrameSample {
  double renderMs = 0;  // the world, its UI and the overlays handed to GL
  double frameMs = 0;   // the whole frame: events, simulation, drawing, swap
  int drawCalls = 0;
  int overlayDrawCalls = 0;
  long triangles = 0;
  bool gameplay = false;
};

class FrameStats {
 public:
  void Add(const FrameSample& sample) { samples_.push_back(sample); }
  /// One line starting "stats: ".
  std::string Summary() const;

 private:
  std::vector<FrameSample> samples_;
};

}  // namespace app::desktop
