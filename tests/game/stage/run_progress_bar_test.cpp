// The distance-to-finish bar follows the runner along the node chain, and a rebuilt track's
// new chain (not the one it measured before) once the track is built again.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/ui_utility.h"
#include "game/stage/run_progress_bar.h"
#include "tests/game/running/running_rig.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::RunningRig;
using Shape = RouteData::PieceShape;

namespace {

// The share of the chain's length up to the node nearest `at`, worked out afresh.
float ExpectedProgress(ITrackPath& path, Vector3 at) {
  float total = 0, upTo = 0, best = std::numeric_limits<float>::max();
  const ITrackNode* previous = nullptr;
  for (const TrackNodeRef& ref : path.Nodes()) {
    const ITrackNode* node = ref.get();
    if (!node) continue;
    if (previous) total += Vector3::Distance(previous->Position(), node->Position());
    if (float d = Vector3::Distance(node->Position(), at); d < best) best = d, upTo = total;
    previous = node;
  }
  return upTo / total;
}

}  // namespace

TEST(RunProgressBarTest, FollowsTheRunnerAndTakesARebuiltTracksNewChain) {
  HeadlessWorld w;
  auto db = std::make_shared<TrackDatabase>();
  db->routeData.push_back({{Shape::Straight, Shape::Straight}});
  db->routeData.push_back({{Shape::Straight, Shape::Right, Shape::Straight, Shape::Left, Shape::Straight}});
  db->trackObjectData.assign(2, {});
  db->trackBasicType.assign(2, true);
  RunningRig rig = RunningRig::Build(w.world(), db);
  GameObject* barObject = w->CreateGameObject("Progress");
  auto* fill = static_cast<RectTransform*>(&ui::CreateUIObject(w.world(), "Fill", &barObject->transform())->transform());
  auto* bar = barObject->AddComponent<RunProgressBar>();
  bar->fill = fill;
  bar->fullWidth = 200;

  // Stands the runner at the chain's node `index` and lets the bar see it.
  const auto standAt = [&](std::size_t index) {
    Runner* runner = rig.CurrentRunner(w.world());
    ASSERT_NE(runner, nullptr);
    const Vector3 at = rig.path->Nodes().at(index)->Position();
    runner->transform().set_position(at);
    w.StepFrame();
    EXPECT_FLOAT_EQ(bar->progress(), ExpectedProgress(*rig.path, at)) << "node " << index;
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 200 * bar->progress());
  };

  rig.factory->CreateTrack(0);
  w.StepFrames(20);  // past the bar's search for the runner and the path
  EXPECT_FLOAT_EQ(bar->progress(), 0);
  const std::size_t shortChain = rig.path->Nodes().size();
  standAt(shortChain / 2);
  standAt(shortChain - 1);
  EXPECT_FLOAT_EQ(bar->progress(), 1);

  // The longer, turning route: a bar still measuring the first chain would read it wrongly.
  rig.factory->CreateTrack(1);
  w.StepFrames(20);
  ASSERT_GT(rig.path->Nodes().size(), shortChain);
  for (std::size_t i : {std::size_t{1}, shortChain - 1, rig.path->Nodes().size() - 2}) standAt(i);
}
