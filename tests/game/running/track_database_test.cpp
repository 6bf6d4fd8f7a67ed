// The track database: stage wrapping and validation of the design file.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/running/track_database.h"

using namespace engine;
using namespace game;

namespace {

// Checks that a design document becomes a track database and that a stage number picks its entries
// by wrapping. The first test fills the database by hand, so no parsing is involved. The others
// pass JSON text and a small registry of named prefabs to Parse, which returns either a database
// or an error text. Prefab names in the JSON are resolved against that registry, so a name has to
// be registered here before an entry can use it.
Resources Templates() {
  Resources r;
  for (const char* name : {"Gate", "Gem"})
    r.Register(MakePrefab(name, [](World& w, Transform* p) { return w.CreateGameObject("x", p); }));
  return r;
}

}  // namespace

// The three lists have different lengths (3, 2 and 4), so one shared wrap length would give a
// wrong answer for at least one of them.
TEST(TrackDatabaseTest, ListsWrapAroundOnTheirOwn) {
  TrackDatabase db;
  // Route i has i + 1 pieces, so the size alone tells which route was picked.
  for (int i = 0; i < 3; ++i) db.routeData.push_back({std::vector<RouteData::PieceShape>(static_cast<std::size_t>(i + 1))});
  for (int i = 0; i < 2; ++i) {
    TrackObjectData d;
    d.trackObjects.resize(static_cast<std::size_t>(10 + i));
    db.trackObjectData.push_back(d);
  }
  db.trackBasicType = {true, false, false, true};
  // Stage 5 gives 5 mod 3 = 2, the route with three pieces, and 5 mod 2 = 1, the list with eleven
  // objects.
  TrackData stage5 = db.GetTrackData(5);
  EXPECT_EQ(stage5.routeData.route.size(), 3u);  // route 2
  EXPECT_EQ(stage5.trackObjectData.trackObjects.size(), 11u);  // list 1
  EXPECT_FALSE(db.TrackBasicType(6));  // 6 mod 4 = 2
  EXPECT_TRUE(db.TrackBasicType(8));
}

TEST(TrackDatabaseTest, ReadsAValidFile) {
  // A piece may be given by name or by number: the 2 is read as Left. In trackBasicType the string
  // "devil" is read as false.
  const std::string json = R"({
    "routes": [{"route": ["Straight", "Right", 2]}],
    "trackObjects": [{"trackObjects": [
      {"location": 1, "position": "MiddleRight", "prefab": "Gate", "offsetPosition": [0, 1, 0],
       "offsetRotation": [0, 90, 0], "offsetScale": 2, "objectValue": 5}]}],
    "trackBasicType": [true, "devil"]
  })";
  Resources templates = Templates();
  auto result = TrackDatabase::Parse(json, "tracks.json", templates);
  // This has to be an ASSERT, because the next line dereferences the database, which is empty
  // after an error.
  ASSERT_TRUE(result.database) << result.error;
  const TrackDatabase& db = *result.database;
  EXPECT_EQ(db.routeData[0].route,
            (std::vector<RouteData::PieceShape>{RouteData::PieceShape::Straight, RouteData::PieceShape::Right,
                                                RouteData::PieceShape::Left}));
  const auto& e = db.trackObjectData[0].trackObjects[0];
  EXPECT_EQ(e.location, 1);
  EXPECT_EQ(e.position, TrackObjectData::ObjectPosition::MiddleRight);
  EXPECT_EQ(e.prefab->name(), "Gate");
  EXPECT_EQ(e.offsetPosition, (Vector3{0, 1, 0}));
  EXPECT_FLOAT_EQ(e.offsetScale, 2);
  EXPECT_EQ(db.trackBasicType, (std::vector<bool>{true, false}));
}

TEST(TrackDatabaseTest, ABadEntryIsOneErrorNamingTheFileTheEntryAndTheField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // This is the valid tail of a document without its braces. Each case supplies the opening brace
  // and its routes, and the call below adds the closing one, so the routes hold the only mistake.
  const std::string ok = R"("trackObjects": [{"trackObjects": [{"location": 0, "prefab": "Gate"}]}], "trackBasicType": [true])";
  const Case cases[] = {
      {R"({"routes": [{"route": ["Straight", "Zigzag"]}], )", "tracks.json: routes[0].route[1]: field \"route\": unknown value \"Zigzag\""},
      {R"({"routes": [{"route": []}], )", "tracks.json: routes[0]: field \"route\" is an empty list"},
      {R"({"routes": [{"route": [7]}], )", "tracks.json: routes[0].route[0]: field \"route\": 7 is out of range 0..2"},
      {R"({"routes": [], )", "tracks.json: top level: field \"routes\" is an empty list"},
  };
  Resources templates = Templates();
  for (const Case& c : cases) {
    auto result = TrackDatabase::Parse(std::string(c.json) + ok + "}", "tracks.json", templates);
    EXPECT_FALSE(result.database);
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // check. The error may carry more text after the expected part.
    EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << result.error;
  }
  const Case objectCases[] = {
      {R"({"location": "two", "prefab": "Gate"})", "tracks.json: trackObjects[0].trackObjects[1]: field \"location\" must be a whole number"},
      {R"({"location": 0, "prefab": "Dragon"})", "tracks.json: trackObjects[0].trackObjects[1]: field \"prefab\": unknown template \"Dragon\""},
      {R"({"location": 0})", "tracks.json: trackObjects[0].trackObjects[1]: field \"prefab\" is missing"},
      {R"({"location": 0, "prefab": "Gem", "position": "Up"})", "tracks.json: trackObjects[0].trackObjects[1]: field \"position\": unknown value \"Up\""},
      {R"({"location": 0, "prefab": "Gem", "offsetPosition": [1, 2]})", "tracks.json: trackObjects[0].trackObjects[1]: field \"offsetPosition\" must be a list of three numbers"},
  };
  for (const Case& c : objectCases) {
    // A valid entry stands before the bad one, which is why the expected errors name
    // trackObjects[1]. An index stuck at 0 would be noticed.
    std::string json = std::string(R"({"routes": [{"route": ["Straight"]}], "trackObjects": [{"trackObjects": [{"location": 0, "prefab": "Gate"}, )") +
                       c.json + R"(]}], "trackBasicType": [true]})";
    auto result = TrackDatabase::Parse(json, "tracks.json", templates);
    EXPECT_FALSE(result.database);
    EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << result.error;
  }
  auto broken = TrackDatabase::Parse("{ not json", "tracks.json", templates);
  EXPECT_EQ(broken.error.rfind("tracks.json: not valid JSON", 0), 0u);
}
