/*
 * Runs an engine world that moves only when a test steps it, in frames of a set length; the
 * pointer helpers inject input and then step the frames that take it in.
 */
#include "tests/support/headless_world.h"

#include <cmath>

namespace testing_support {

HeadlessWorld::HeadlessWorld(std::uint64_t seed, double frameTime)
    : world_(std::make_unique<engine::World>(engine::WorldOptions{seed, true})),
      frameTime_(frameTime),
      stderrWas_(engine::Debug::StderrEnabled()) {
  engine::Debug::SetStderrEnabled(false);
}

HeadlessWorld::~HeadlessWorld() {
  // Destroyed before stderr is restored, so whatever the world logs while shutting down stays
  // quiet.
  world_.reset();
  engine::Debug::SetStderrEnabled(stderrWas_);
}

void HeadlessWorld::StepFrames(int n) {
  for (int i = 0; i < n; ++i) StepFrame();
}

void HeadlessWorld::StepSeconds(double seconds) {
  // The 1e-9 absorbs rounding: if 0.1 s at 1/60 s came out a hair above 6, ceil alone would step a
  // seventh frame.
  int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9));
  StepFrames(frames);
}

void HeadlessWorld::Click(engine::Vector2 position) {
  world_->input.InjectPointerDown(position);
  world_->input.InjectPointerUp(position);
  StepFrames(2);
}

void HeadlessWorld::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  if (frames < 1) frames = 1;
  world_->input.InjectPointerDown(from);
  StepFrame();
  // Starts at 1 so the last step lands exactly on `to` before the release; a drag takes `frames` +
  // 2 frames in all.
  for (int i = 1; i <= frames; ++i) {
    world_->input.InjectPointerPosition(engine::Vector2::Lerp(from, to, static_cast<float>(i) / frames));
    StepFrame();
  }
  world_->input.InjectPointerUp(to);
  StepFrame();
}

}  // namespace testing_support
