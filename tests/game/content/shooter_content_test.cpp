// The shooter runs: the shipped routes load against the shooter templates and use every kind of
// object; the section is checked like the stages, with the section named; and the shooter bot
// plays a short route through the real scene, taking the gun and the good gate and shooting the
// enemy down.
#include <gtest/gtest.h>

#include <set>

#include "game/content/asset_paths.h"
#include "game/content/shooter_run_scene.h"
#include "game/content/shooter_stage.h"
#include "game/content/shooter_templates.h"
#include "game/content/shooter_tracks.h"
#include "game/content/stage_templates.h"
#include "tests/support/headless_world.h"

namespace {

using game::RouteData;
using game::TrackDatabase;
using game::TrackObjectData;
namespace content = game::content;

// Checks the shooter content from the text of its design file up to a played run. One test gathers
// the template names the shipped routes place, one feeds small JSON texts to the parser and
// compares the exact error messages, and the last plays a route built in memory. Place does the
// parser's work for that route, so the shooter templates have to be registered in the world before
// it is called. The run is then judged by its log lines and by the counters of the stage object.
TEST(ShooterContent, TheShippedShooterRunsLoadAndUseEveryKindOfObject) {
  auto loaded = content::LoadShooterTracks(content::AssetPath("tracks.json"));
  ASSERT_TRUE(loaded.database) << loaded.error;
  const TrackDatabase& runs = *loaded.database;
  ASSERT_GE(runs.routeData.size(), 3u);
  // The two lists are parallel: entry r of one belongs to entry r of the other, and the loop below
  // indexes both with the same r.
  ASSERT_EQ(runs.routeData.size(), runs.trackObjectData.size());
  std::set<std::string> used;
  for (std::size_t r = 0; r < runs.routeData.size(); ++r) {
    SCOPED_TRACE(r);
    const auto& route = runs.routeData[r].route;
    const auto& objects = runs.trackObjectData[r].trackObjects;
    for (const auto& e : objects) {
      used.insert(e.prefabName);
      ASSERT_LT(e.location, static_cast<int>(route.size())) << e.prefabName << " is never placed";
      // An ambush's enemy stands 14 ahead of its line: both pieces must run straight.
      if (e.prefabName.rfind("EnemyAmbush", 0) == 0) {
        // Stops the test rather than just reporting, because the check of the following piece
        // reads the route at location + 1.
        ASSERT_LT(e.location + 1, static_cast<int>(route.size()));
        EXPECT_EQ(route[static_cast<std::size_t>(e.location)], RouteData::PieceShape::Straight) << e.location;
        EXPECT_EQ(route[static_cast<std::size_t>(e.location) + 1], RouteData::PieceShape::Straight) << e.location;
      }
    }
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.back().prefabName, "ShooterFinish");
    // The finish is the last entry of the list and also stands on the last piece, so no object can
    // lie on a later one.
    EXPECT_EQ(objects.back().location, static_cast<int>(route.size()) - 1);
  }
  // The names are rebuilt from the table, and a negative value keeps its sign: the kind FireRate
  // with -20 would give Upgrade_FireRate_-20. Both gates of a pair have to be placed somewhere.
  for (const content::UpgradeGateValues& g : content::kUpgradeGateValues)
    for (int v : {g.good, g.bad}) EXPECT_TRUE(used.count("Upgrade_" + std::string(g.kind) + "_" + std::to_string(v))) << g.kind << v;
  // The names were gathered over all routes together, so a kind passes as soon as one route has
  // it.
  for (const char* kind : {"Coin", "CoinRow", "GunItem", "Saw", "EnemyAmbush", "EnemyAmbushTough", "BarrierSliding",
                           "SpinnerBar", "CrystalMoney", "CrystalFireRate", "CartGun", "CrateBreakable"})
    EXPECT_TRUE(used.count(kind)) << kind << " is on no route";
}

TEST(ShooterContent, TheSectionIsCheckedLikeTheStagesAndNamedInTheMessages) {
  // Has no outer braces, so that each case below can wrap it alone or append a shooterRuns field
  // to it.
  const std::string stages =
      R"("routes": [{"route": ["Straight"]}], "trackObjects": [{"trackObjects": [{"location": 0, "prefab": "Gem"}]}], "trackBasicType": [true])";
  EXPECT_EQ(content::ParseShooterTracks("{" + stages + "}", "tracks.json").error,
            "tracks.json: top level: field \"shooterRuns\" is missing");
  // A stage template is not a shooter one.
  const std::string withRuns = "{" + stages +
                               R"(, "shooterRuns": {"routes": [{"route": ["Straight"]}], "trackObjects": [{"trackObjects": [{"location": 0, "prefab": "Gem"}]}], "trackBasicType": [true]}})";
  EXPECT_EQ(content::ParseShooterTracks(withRuns, "tracks.json").error,
            "tracks.json: shooterRuns: trackObjects[0].trackObjects[0]: field \"prefab\": unknown template \"Gem\"");
  // Saw is a shooter template, so this text gets past the prefab problem above and fails on the
  // piece shape alone.
  const std::string good = "{" + stages +
                           R"(, "shooterRuns": {"routes": [{"route": ["Straight", "Zigzag"]}], "trackObjects": [{"trackObjects": [{"location": 0, "prefab": "Saw"}]}], "trackBasicType": [true]}})";
  EXPECT_EQ(content::ParseShooterTracks(good, "tracks.json").error,
            "tracks.json: shooterRuns: routes[0].route[1]: field \"route\": unknown value \"Zigzag\" (expected one of "
            "Straight, Right, Left)");
  // The stages themselves read past the section.
  testing_support::HeadlessWorld w;
  content::RegisterStageTemplates(w.world());
  // Parses the same text whose section was refused above. Gem is a stage template, and the count
  // of 1 shows that the section's own route was not added to the stages.
  auto stagesLoaded = TrackDatabase::Parse(withRuns, "tracks.json", w->resources);
  ASSERT_TRUE(stagesLoaded.database) << stagesLoaded.error;
  EXPECT_EQ(stagesLoaded.database->routeData.size(), 1u);
}

TrackObjectData::TrackObjectDataElement Place(const engine::Resources& templates, int location, const char* name,
                                              TrackObjectData::ObjectPosition lane = TrackObjectData::ObjectPosition::Middle) {
  TrackObjectData::TrackObjectDataElement e;
  e.location = location;
  e.position = lane;
  e.prefabName = name;
  e.prefab = templates.Load(name);
  return e;
}

TEST(ShooterContent, TheBotTakesTheGunAndTheGoodGateAndShootsTheEnemyDown) {
  testing_support::HeadlessWorld w;
  content::RegisterShooterTemplates(w.world());
  using P = TrackObjectData::ObjectPosition;
  auto db = std::make_shared<TrackDatabase>();
  db->routeData.push_back({std::vector<RouteData::PieceShape>(8, RouteData::PieceShape::Straight)});
  // The two gates share piece 2 on different lanes, so the bot has to choose between them, and the
  // ambush line comes on piece 3, after the gate has changed the fire rate.
  db->trackObjectData.push_back({{Place(w->resources, 0, "GunItem", P::MiddleLeft), Place(w->resources, 2, "Upgrade_FireRate_30", P::MiddleRight),
                                  Place(w->resources, 2, "Upgrade_FireRate_-20", P::MiddleLeft), Place(w->resources, 3, "EnemyAmbush"),
                                  Place(w->resources, 6, "CoinRow", P::MiddleLeft)}});
  db->trackBasicType.push_back(true);
  w->sceneManager.Register({content::kShooterRunSceneName, 97,
                            [db](engine::World& world) { content::BuildShooterRunScene(world, db, nullptr, 0, true); },
                            nullptr});
  w->sceneManager.LoadScene(content::kShooterRunSceneName);
  // Nothing in the test asks to quit: the run has to get there by itself within 1800 frames, 30
  // seconds at 60 a second.
  ASSERT_TRUE(w.StepUntil([&] { return w->application.quitRequested; }, 60 * 30));
  // 0.6 shortened by the good gate's 30 % and the few shots that raised it on the way; the bad
  // gate would have made it 0.72.
  EXPECT_TRUE(w.log().ContainsFragment("ShooterRun: 1 gun, a shot every 0.4")) << "the good gate, not the bad one";
  EXPECT_FALSE(w.log().ContainsFragment("a shot every 0.7"));
  EXPECT_TRUE(w.log().Contains("ShooterRun: enemy shot down (1 of 1)"));
  auto* stage = w->FindObjectOfType<content::ShooterStage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->runsFinished(), 1);
  EXPECT_GE(stage->lastMoney(), 4) << stage->lastSummary();
  EXPECT_TRUE(w.log().ContainsFragment("ShooterRun: route 1 finished: money ")) << stage->lastSummary();
}

}  // namespace
