// The track database's whole-file checks: a finish that some stage's route never reaches, and an
// object list past the limit. Both stop the load with the route, the list and the stage named.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "game/running/track_checks.h"
#include "game/running/track_database.h"
#include "tests/game/running/running_rig.h"
#include "tests/support/headless_world.h"

using namespace game;

namespace {

// Routes of the given lengths, object lists with a finish at the given locations (-1: none).
std::string Tracks(const std::vector<int>& routeLengths, const std::vector<int>& finishes) {
  // Writes the database as JSON text. The doubled braces in the format strings are fmt's escape
  // for a literal brace.
  std::vector<std::string> routes, lists;
  for (int n : routeLengths) {
    std::vector<std::string> pieces(static_cast<std::size_t>(n), "\"Straight\"");
    routes.push_back(fmt::format("{{\"route\": [{}]}}", fmt::join(pieces, ",")));
  }
  for (int at : finishes) {
    // Each list holds a marker at location 0, so a list without a finish is still not empty. With
    // at = 5, the next line appends a Finish object at location 5.
    std::string objects = "{\"location\": 0, \"prefab\": \"Marker\"}";
    if (at >= 0) objects += fmt::format(", {{\"location\": {}, \"prefab\": \"Finish\"}}", at);
    lists.push_back(fmt::format("{{\"trackObjects\": [{}]}}", objects));
  }
  return fmt::format("{{\"routes\": [{}], \"trackObjects\": [{}], \"trackBasicType\": [true]}}", fmt::join(routes, ","),
                     fmt::join(lists, ","));
}

class TrackChecksTest : public ::testing::Test {
 protected:
  TrackChecksTest() {
    // Both names must be registered before Parse runs, as the parsed lists refer to them. The
    // lambda keeps only the pointer, which is fine because string literals live for the whole
    // program.
    for (const char* name : {"Marker", "Finish"})
      w_->resources.Register(engine::MakePrefab(name, [name](engine::World& w, engine::Transform* p) {
        return w.CreateGameObject(name, p);
      }));
  }
  // The text is passed in directly; "tracks.json" is just the label that error messages start
  // with.
  TrackDatabase::LoadResult Parse(const std::string& text) {
    return TrackDatabase::Parse(text, "tracks.json", w_->resources);
  }
  testing_support::HeadlessWorld w_;
};

TEST_F(TrackChecksTest, AFinishSomeStageNeverReachesStopsTheLoadNamingRouteListAndStage) {
  struct Case {
    const char* name;
    std::vector<int> routes, finishes;
    std::string error;  // empty: it loads
  };
  // Locations count from 0, so a route of n pieces reaches a finish at n - 1 at most: 6 pieces
  // reach 5 but not 6. Stages cycle through routes and lists separately. With three routes and two
  // lists, stage 2 pairs route 2 with list 0, whose finish at 2 is in reach; only stage 5 (5 mod 3
  // = 2, 5 mod 2 = 1) pairs it with the finish at 6.
  const Case cases[] = {
      {"reached", {6}, {5}, ""},
      {"no finish at all is the framework's business", {6}, {-1}, ""},
      {"past the only route", {6}, {6}, "routes[0] (6 pieces) never reaches the finish of trackObjects[0]"},
      {"the second route is short", {8, 4}, {5}, "routes[1] (4 pieces) never reaches the finish of trackObjects[0]"},
      {"the pairing comes only in stage 5", {8, 8, 3}, {2, 6}, "routes[2] (3 pieces) never reaches the finish of "
                                                              "trackObjects[1] (trackObjects[1] at location 6): stage 5"},
      // Two routes and two lists: route 0 only ever meets list 0, route 1 list 1.
      {"a pairing that never occurs", {8, 3}, {6, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrackDatabase::LoadResult loaded = Parse(Tracks(c.routes, c.finishes));
    if (c.error.empty()) {
      EXPECT_TRUE(loaded.database) << loaded.error;
    } else {
      EXPECT_FALSE(loaded.database);
      // Searches for the expected text instead of comparing the whole message, so a case may give
      // just the leading part.
      EXPECT_NE(loaded.error.find("tracks.json: " + c.error), std::string::npos) << loaded.error;
    }
  }
}

TEST_F(TrackChecksTest, AnObjectListAtTheLimitLoadsAndBuildsOneMoreIsRefused) {
  // Makes a one-piece route with count markers, all at location 0, so the size of the list is the
  // only thing that varies.
  auto stacked = [](std::size_t count) {
    std::string objects;
    for (std::size_t i = 0; i < count; ++i) objects += std::string(i ? "," : "") + "{\"location\": 0, \"prefab\": \"Marker\"}";
    return fmt::format("{{\"routes\": [{{\"route\": [\"Straight\"]}}], \"trackObjects\": [{{\"trackObjects\": [{}]}}], "
                       "\"trackBasicType\": [true]}}",
                       objects);
  };
  TrackDatabase::LoadResult atLimit = Parse(stacked(track_checks::kMaxObjectsPerList));
  ASSERT_TRUE(atLimit.database) << atLimit.error;
  // All of them stacked on the one piece: the build places every one.
  auto db = std::make_shared<TrackDatabase>(*atLimit.database);
  testing_support::RunningRig rig = testing_support::RunningRig::Build(w_.world(), db);
  rig.factory->CreateTrack(0);
  // Each marker is a single object under this parent, so the child count equals the number placed.
  EXPECT_EQ(static_cast<std::size_t>(rig.factory->trackObjectParent->transform().childCount()),
            track_checks::kMaxObjectsPerList);

  TrackDatabase::LoadResult over = Parse(stacked(track_checks::kMaxObjectsPerList + 1));
  EXPECT_FALSE(over.database);
  // The 2001 is written out, so this text has to change together with kMaxObjectsPerList.
  EXPECT_NE(over.error.find("trackObjects[0]: field \"trackObjects\" holds 2001 objects"), std::string::npos)
      << over.error;
}

}  // namespace
