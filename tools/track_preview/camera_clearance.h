#pragma once
// Walks the run camera along a built track and reports every track object that comes into the
// space just in front of the lens: a gate beam or sign there fills the whole screen.
//
// The walk follows the runner's node chain as the runner does (straight between lifted nodes,
// heading slerped between the nodes' rotations), with the character at the middle and at both
// steering limits, the camera at the follow offset and the start view's pitch; from the finish
// trigger on it uses the rush view (at the middle, as the rush runs). Finish walls are left out:
// the character breaks them before the camera gets there.
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class World;
}

namespace tools::track_preview {

struct CameraView {
  engine::Vector3 followOffset{0, 4, -6};
  float followPitch = 23.978f;
  float followFieldOfView = 60;
  engine::Vector3 rushPosition{0, 2.925f, -4.35f};
  float rushPitch = 18.5f;
  float rushFieldOfView = 100;
  float nearClip = 0.3f;
  /// Width over height of the phone's portrait screen.
  float aspect = 1080.0f / 1920.0f;
  /// How far past the near plane an object still counts as filling the screen.
  float depth = 0.6f;
  /// The steering limit either side of the middle.
  float lateral = 2.5f;
};

struct CameraClash {
  std::string object;  // the track object (a direct child of the track's object parent)
  std::string part;    // the renderer's own object
  float distance = 0;  // along the route from its first node
  float lateral = 0;
  bool rush = false;
};

/// The world must hold a track built by the game's factory ("Track" with "Nodes" and "Objects").
std::vector<CameraClash> FindCameraClashes(engine::World& world, const CameraView& view = {});

std::string DescribeClash(const CameraClash& clash);

}  // namespace tools::track_preview
