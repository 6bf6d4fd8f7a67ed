// The track preview tool: the footprints and the projection, the build read back from the game's
// track factory, the picture's markers, and the check's exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/world.h"
#include "game/content/stage_templates.h"
#include "tools/track_preview/track_drawing.h"
#include "tools/track_preview/track_preview_run.h"
#include "tests/support/headless_world.h"

using namespace tools::track_preview;
using engine::Vector2;

namespace {

constexpr float kNear = 1e-3f;

// Four pieces: straight, right, left, straight, with objects on three of them and one past the end.
constexpr const char* kTracks = R"({
  "routes": [ {"route": ["Straight", "Right", "Left", "Straight"]} ],
  "trackObjects": [ {"trackObjects": [
    {"location": 0, "position": "Middle", "prefab": "Gate_Angel_10"},
    {"location": 0, "position": "MiddleLeft", "prefab": "Gate_Devil_10"},
    {"location": 1, "position": "Right", "prefab": "Item_Angel"},
    {"location": 3, "position": "Left", "prefab": "PadSet_DevilLeft", "offsetPosition": [0, 0, 1]},
    {"location": 9, "prefab": "Item_Angel"}
  ]} ],
  "trackBasicType": ["devil"]
})";

class Scratch {
 public:
  Scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("hh_track_preview_") + info->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return (path_ / name).string();
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct Built {
  testing_support::HeadlessWorld w;
  TrackLayout layout;

  explicit Built(const std::string& json, int stage = 0) {
    game::content::RegisterStageTemplates(w.world());
    auto loaded = game::TrackDatabase::Parse(json, "tracks.json", w->resources);
    EXPECT_TRUE(loaded.database) << loaded.error;
    if (!loaded.database) return;
    layout = BuildTrackLayout(w.world(), std::make_shared<const game::TrackDatabase>(*loaded.database), stage);
  }
};

void ExpectNear(Vector2 got, Vector2 want, float tolerance = kNear) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

TEST(TrackPreviewLayout, FootprintsFollowTheRoadPieces) {
  const game::content::TrackPieceStyle style;  // 10 long, 6.5 wide
  const std::vector<Vector2> straight = StraightFootprint(style);
  ASSERT_EQ(straight.size(), 4u);
  ExpectNear(straight[0], {-3.25f, 0});
  ExpectNear(straight[2], {3.25f, 10});
  // The curve's outline keeps to the road's two edges around (10, 0), entry to exit.
  const std::vector<Vector2> curve = CurvedFootprint(style);
  ASSERT_EQ(curve.size(), 2u * (style.curveSegments + 1));
  for (const Vector2& p : curve) {
    const float r = std::hypot(p.x - 10, p.y);
    EXPECT_TRUE(std::fabs(r - 13.25f) < kNear || std::fabs(r - 6.75f) < kNear) << p.x << ", " << p.y;
  }
  ExpectNear(curve.front(), {-3.25f, 0});
  ExpectNear(curve[static_cast<std::size_t>(style.curveSegments)], {10, 13.25f});
}

TEST(TrackPreviewLayout, TheBuiltTrackIsReadBackWhereTheFactoryPutsIt) {
  Built b(kTracks);
  const TrackLayout& t = b.layout;
  // Two run-up pieces, the route's four, two run-out pieces.
  ASSERT_EQ(t.pieces.size(), 8u);
  const bool curved[] = {false, false, false, true, true, false, false, false};
  for (std::size_t i = 0; i < t.pieces.size(); ++i) {
    EXPECT_EQ(t.pieces[i].curved, curved[i]) << i;
    EXPECT_EQ(t.pieces[i].routeIndex, i >= 2 && i < 6 ? static_cast<int>(i) - 2 : -1) << i;
  }
  EXPECT_FALSE(t.angel);
  // The route starts after 20 units, turns right to head along +x, then left back to +z.
  ExpectNear(t.start, {0, 20});
  ExpectNear(t.end, {20, 60});
  EXPECT_EQ(t.nodes.size(), 4u + 2 * 2 + 1);
  // The left curve is the right one mirrored: its outline runs from the entry at (10, 40) heading
  // +x round to (20, 50) heading +z, so every point of it lies between x 10 and 23.25.
  for (const Vector2& p : t.pieces[4].outline) {
    EXPECT_GE(p.x, 10 - kNear);
    EXPECT_LE(p.x, 23.25f + kNear);
    EXPECT_GE(p.y, 36.75f - kNear);
  }

  // Objects, in the factory's order, with their templates and lanes; the one past the end is
  // reported, not placed.
  ASSERT_EQ(t.objects.size(), 4u);
  EXPECT_EQ(t.objects[0].templateName, "Gate_Angel_10");
  ExpectNear(t.objects[0].position, {0, 25});
  EXPECT_EQ(t.objects[1].lane, "MiddleLeft");
  ExpectNear(t.objects[1].position, {-1, 25});
  // Halfway round the right curve, turned 45 degrees, a quarter piece to its right.
  EXPECT_EQ(t.objects[2].templateName, "Item_Angel");
  const float s = std::sqrt(0.5f);
  ExpectNear(t.objects[2].position, Vector2{3.1698730f, 36.830127f} + Vector2{s, -s} * 2.5f);
  ExpectNear(t.objects[2].facing, {s, s});
  EXPECT_EQ(t.objects[3].location, 3);
  ExpectNear(t.objects[3].position, {17.5f, 56});  // a quarter piece left of (20, 55), then 1 up
  ASSERT_EQ(t.warnings.size(), 1u);
  EXPECT_NE(t.warnings[0].find("Item_Angel at location 9"), std::string::npos) << t.warnings[0];
}

TEST(TrackPreviewLayout, UnplacedObjectsAreFoundForEveryPairingOfTheLists) {
  Built b(kTracks);
  const std::string two = R"({
    "routes": [ {"route": [0, 0, 0, 0, 0, 0]}, {"route": [0, 0, 0]} ],
    "trackObjects": [ {"trackObjects": [{"location": 4, "prefab": "Item_Angel"}]} ],
    "trackBasicType": [true]
  })";
  auto loaded = game::TrackDatabase::Parse(two, "two.json", b.w->resources);
  ASSERT_TRUE(loaded.database) << loaded.error;
  const std::vector<std::string> warnings = UnplacedObjectWarnings(*loaded.database);
  ASSERT_EQ(warnings.size(), 1u);
  // Stage 0 places it on the six pieces of routes[0]; stage 1 pairs it with the three of routes[1].
  EXPECT_NE(warnings[0].find("trackObjects[0].trackObjects[0]"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("routes[1] (3 pieces)"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("stage 1"), std::string::npos) << warnings[0];
}

TEST(TrackPreviewView, TheGroundIsSeenFromAboveWithForwardUpThePicture) {
  GroundBounds bounds;
  bounds.Add(std::vector<Vector2>{{-5, 0}, {5, 100}});
  TopDownView::Options o;
  o.pixelsPerUnit = 10;
  o.margin = 20;
  o.header = 50;
  o.minWidth = 400;
  const TopDownView view = TopDownView::Fit(bounds, o);
  EXPECT_EQ(view.width(), 400);  // 100 + margins is narrower than the header needs
  EXPECT_EQ(view.height(), 1000 + 40 + 50);
  ExpectNear(view.ToPixel({0, 100}), {200, 70});   // the far end at the top, under the header
  ExpectNear(view.ToPixel({0, 0}), {200, 1070});   // the near end at the bottom
  ExpectNear(view.ToPixel({5, 50}), {250, 570});   // right is right
  // A track too long for the largest picture is drawn smaller instead.
  o.maxSide = 610;
  const TopDownView small = TopDownView::Fit(bounds, o);
  EXPECT_FLOAT_EQ(small.pixelsPerUnit(), 5.2f);
  EXPECT_LE(small.height(), 610);
}

TEST(TrackPreviewDrawing, MarkersShowEachObjectInItsKindsColour) {
  Built b(kTracks);
  const TopDownView view = ViewFor(b.layout, 12);
  RasterCanvas canvas(view.width(), view.height(), engine::Color::white());
  DrawTrack(b.layout, view, nullptr, canvas);
  for (const PlacedObject& object : b.layout.objects) {
    const Vector2 p = view.ToPixel(object.position);
    const engine::Color want = KindColor(KindOf(object.templateName));
    // The marker's centre, beside its facing tick.
    const engine::Color got = canvas.Pixel(static_cast<int>(p.x) - 2, static_cast<int>(p.y) + 2);
    EXPECT_NEAR(got.r, want.r, 0.05f) << object.templateName;
    EXPECT_NEAR(got.g, want.g, 0.05f) << object.templateName;
    EXPECT_NEAR(got.b, want.b, 0.05f) << object.templateName;
  }
  EXPECT_EQ(KindOf("Gate_Angel_10"), "Gate");
  EXPECT_EQ(KindOf("Finish"), "Finish");
  EXPECT_FALSE(KindColor("Gate") == KindColor("Pad"));
}

TEST(TrackPreviewRun, ExitCodesNameWhatIsWrong) {
  Scratch dir;
  const std::string good = dir.Write("good.json", kTracks);
  std::string broken = kTracks;
  broken.replace(broken.find("Gate_Devil_10"), 13, "Gate_Nobody");
  const std::string badTemplate = dir.Write("bad_template.json", broken);
  const std::string badJson = dir.Write("bad.json", "{\"routes\": [");
  std::string unreachable = kTracks;
  unreachable.replace(unreachable.rfind("\"Item_Angel\"}"), 13, "\"Finish\"}");
  const std::string noFinish = dir.Write("unreachable.json", unreachable);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* message;  // in the error output
  };
  const Case cases[] = {
      {"good, checked", {good}, 0, ""},
      {"good, drawn", {good, "--stage", "3", "--out", dir / "stage3.png"}, 0, ""},
      {"unknown template", {badTemplate}, 1, "bad_template.json: trackObjects[0].trackObjects[1]: field \"prefab\""},
      {"not JSON", {badJson}, 1, "bad.json: not valid JSON"},
      {"a finish past the route's end", {noFinish}, 1,
       "unreachable.json: routes[0] (4 pieces) never reaches the finish of trackObjects[0]"},
      {"missing file", {dir / "none.json"}, 1, "none.json"},
      {"negative stage", {good, "--stage", "-1"}, 2, "must not be negative"},
      {"unknown flag", {good, "--colour"}, 2, "--colour"},
      {"unwritable picture", {good, "--out", dir / "no/such/folder.png"}, 1, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> argv = {"track_preview"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(RunTrackPreview(static_cast<int>(argv.size()), argv.data(), out, err), c.code) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    if (c.code == 0) {
      EXPECT_NE(out.str().find("good"), std::string::npos) << out.str();
    }
  }
  // The drawn stage is a real picture of the track (PNG signature, sensible size).
  std::ifstream png(dir / "stage3.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(dir / "stage3.png"), 2000u);
}

TEST(TrackPreviewRun, TheShooterRunsAreCheckedWithTheStagesAndDrawnWithShooter) {
  Scratch dir;
  std::string withRuns = kTracks;
  withRuns.insert(withRuns.rfind('}'), R"(, "shooterRuns": {"routes": [{"route": ["Straight", "Straight"]}],
      "trackObjects": [{"trackObjects": [{"location": 1, "prefab": "Saw"}]}], "trackBasicType": [true]})");
  const std::string good = dir.Write("runs.json", withRuns);
  std::string broken = withRuns;
  broken.replace(broken.find("\"Saw\""), 5, "\"Sword\"");
  const std::string bad = dir.Write("bad_runs.json", broken);
  const std::string plain = dir.Write("plain.json", kTracks);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* said;  // in the output (code 0) or the error output
  };
  const Case cases[] = {
      {{good}, 0, "runs.json: shooterRuns: 1 routes, 1 object lists, 1 sides: good"},
      {{good, "--shooter", "--out", dir / "run.png"}, 0, "shooter route 0: 6 pieces, 3 nodes, 1 objects"},
      {{bad}, 1, "bad_runs.json: shooterRuns: trackObjects[0].trackObjects[0]: field \"prefab\": unknown template \"Sword\""},
      {{plain, "--shooter"}, 1, "plain.json: top level: field \"shooterRuns\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<const char*> argv = {"track_preview"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(RunTrackPreview(static_cast<int>(argv.size()), argv.data(), out, err), c.code) << err.str();
    EXPECT_NE((c.code == 0 ? out : err).str().find(c.said), std::string::npos) << out.str() << err.str();
  }
}

}  // namespace
