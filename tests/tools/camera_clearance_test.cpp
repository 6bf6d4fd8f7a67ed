// The run camera's path along every shipped stage stays clear of the track objects' geometry,
// and the walk does find a gate standing in the camera's way.
#include <gtest/gtest.h>

#include "game/content/asset_paths.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "tests/support/headless_world.h"
#include "tools/track_preview/camera_clearance.h"
#include "tools/track_preview/track_layout.h"

namespace {

using namespace tools::track_preview;

// Registers the stage templates before loading, because prefab names in the track file are checked
// against them. A failed load is reported here and returns null, so callers assert on the result
// before using it.
std::shared_ptr<const game::TrackDatabase> Load(testing_support::HeadlessWorld& w, const std::string& path) {
  game::content::RegisterStageTemplates(w.world());
  auto loaded = game::TrackDatabase::Load(path, w->resources);
  EXPECT_TRUE(loaded.database) << loaded.error;
  return loaded.database ? std::make_shared<const game::TrackDatabase>(*loaded.database) : nullptr;
}

TEST(CameraClearance, NoShippedStagePutsATrackObjectInFrontOfTheLens) {
  std::size_t stages = 0;
  {
    // This world serves only to count the stages; the block ends its life before the worlds for
    // the stages are built.
    testing_support::HeadlessWorld w;
    auto tracks = Load(w, game::content::AssetPath("tracks.json"));
    ASSERT_NE(tracks, nullptr);
    stages = tracks->routeData.size();
  }
  for (std::size_t stage = 0; stage < stages; ++stage) {
    SCOPED_TRACE(stage);
    // A fresh world for each stage keeps one stage's objects out of the next one's camera path.
    testing_support::HeadlessWorld w;
    auto tracks = Load(w, game::content::AssetPath("tracks.json"));
    ASSERT_NE(tracks, nullptr);
    BuildTrackLayout(w.world(), tracks, static_cast<int>(stage));
    // ADD_FAILURE does not stop the test, so one run lists the clashes of every stage.
    for (const CameraClash& clash : FindCameraClashes(w.world())) ADD_FAILURE() << DescribeClash(clash);
  }
}

TEST(CameraClearance, AGateRaisedIntoTheCameraPathIsFound) {
  testing_support::HeadlessWorld w;
  auto tracks = Load(w, game::content::AssetPath("tracks.json"));
  ASSERT_NE(tracks, nullptr);
  BuildTrackLayout(w.world(), tracks, 0);
  // Stage 0 must start without clashes; otherwise the one found below could not be put down to the
  // raised gate.
  ASSERT_TRUE(FindCameraClashes(w.world()).empty());
  // Lift the first side gate to the camera's height: its frame is now where the lens passes.
  engine::GameObject* objects = w->Find("Objects");
  ASSERT_NE(objects, nullptr);
  // Takes the first child whose name begins with either gate prefix, as `rfind(..., 0) == 0`
  // matches only at the start of the name.
  engine::Transform* gate = nullptr;
  for (engine::Transform* t : objects->transform().children())
    if (t->gameObject().name().rfind("Gate_Angel", 0) == 0 || t->gameObject().name().rfind("Gate_Devil", 0) == 0) {
      gate = t;
      break;
    }
  ASSERT_NE(gate, nullptr);
  gate->set_position(gate->position() + engine::Vector3{0, 3.0f, 0});
  const auto clashes = FindCameraClashes(w.world());
  ASSERT_FALSE(clashes.empty());
  EXPECT_EQ(clashes.front().object, gate->gameObject().name());
  EXPECT_FALSE(clashes.front().rush);
}

}  // namespace
