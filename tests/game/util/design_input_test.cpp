// Design files as hostile input: out-of-range numbers, deep nesting, files that are not regular
// files or are too big, and every malformed ad configuration. Each is one message naming the file
// and the field, never an exception or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/bounded_json.h"
#include "engine/core/resources.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/shell/ad_unit_config.h"
#include "game/util/design_file.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

// Reads the bytes unchanged, whitespace included, since Edited matches exact text. A file that
// cannot be opened gives an empty string, and then the patterns are not found.
std::string Shipped(const char* name) {
  std::ifstream in(game::content::AssetPath(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `text` with the first `from` replaced by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. A pattern that is absent fails the test, because the
  // unedited text would otherwise be loaded as if it held the fault.
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Nested(3) gives "[[[]]]": balanced, valid JSON, so depth is the only reason to refuse it.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// The parts may stand anywhere in the message and in any order. EXPECT goes on after a miss, so
// one run reports all the missing parts.
void ExpectNamed(const std::string& error, std::initializer_list<const char*> parts) {
  EXPECT_FALSE(error.empty());
  for (const char* part : parts) EXPECT_NE(error.find(part), std::string::npos) << "\"" << part << "\" in: " << error;
}

TEST(DesignInput, OutOfRangeNumbersAndDeepNestingNameTheFileAndTheField) {
  testing_support::HeadlessWorld w;
  // Comes before the first parse, because the track cases hand this world's resources to
  // TrackDatabase::Parse.
  game::content::RegisterStageTemplates(w.world());
  const std::string tracks = Shipped("tracks.json");
  const std::string cards = Shipped("cards.json");
  struct Case {
    const char* name;
    std::function<std::string()> load;
    std::initializer_list<const char*> named;
  };
  // Returns a closure so that the parse runs in the loop, under the trace of its own case. The
  // text is captured by value because the parameter is gone by then, while w outlives the table.
  auto track = [&](std::string text) {
    return [&w, text] { return game::TrackDatabase::Parse(text, "tracks.json", w->resources).error; };
  };
  auto card = [](std::string text) { return [text] { return game::CardDataLoader::Parse(text, "cards.json").error; }; };
  // The numbers cross different limits: 1e999 overflows even a double, 1e300 fits a double but not
  // a float (about 3.4e38 at most), and 99999999999 is above the int maximum of 2147483647. The
  // deep cases would cost a recursive parser one stack frame or more per bracket.
  const Case cases[] = {
      {"1e999 in a track", track(Edited(tracks, "\"offsetScale\": 1,", "\"offsetScale\": 1e999,")),
       {"tracks.json", "offsetScale", "1e999"}},
      {"-1e999 in a track", track(Edited(tracks, "\"offsetScale\": 1,", "\"offsetScale\": -1e999,")),
       {"tracks.json", "offsetScale"}},
      {"1e300 in a track (a double, not a float)", track(Edited(tracks, "\"offsetScale\": 1,", "\"offsetScale\": 1e300,")),
       {"tracks.json", "offsetScale", "out of range"}},
      {"a location beyond int", track(Edited(tracks, "\"location\": 0,", "\"location\": 99999999999,")),
       {"tracks.json", "location", "out of range"}},
      {"a track nested 70,000 deep", track(Nested(70000)), {"tracks.json", "nested deeper than"}},
      {"1e999 in a card", card(Edited(cards, "\"currentCardPower\": [1,", "\"currentCardPower\": [1e999,")),
       {"cards.json", "currentCardPower"}},
      {"a card file nested 70,000 deep", card(Nested(70000)), {"cards.json", "nested deeper than"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNamed(c.load(), c.named);
  }
}

TEST(DesignInput, OnlyRegularFilesOfABoundedSizeAreRead) {
  save_test::ScratchDir dir;
  std::string error;
  const auto fifo = dir / "tracks.json";
  // Opening a FIFO for reading normally blocks until a writer appears, so the kind of file has to
  // be settled without waiting on such an open.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(game::ReadDesignFile(fifo, error));  // returns at once: nobody writes the FIFO
  ExpectNamed(error, {"tracks.json", "not a regular file"});
  EXPECT_FALSE(game::ReadDesignFile(dir.path(), error));
  ExpectNamed(error, {"not a regular file"});
  const auto big = dir / "big.json";
  // One byte over the limit is the smallest size that must be refused. The file holds only spaces,
  // and the message has to speak of bytes, so the size check must answer before the parser does.
  save_test::WriteBytes(big, std::string(game::kMaxDesignFileBytes + 1, ' '));
  EXPECT_FALSE(game::ReadDesignFile(big, error));
  ExpectNamed(error, {"big.json", "bytes"});
}

TEST(DesignInput, EveryMalformedAdConfigurationStopsTheStartWithItsReason) {
  save_test::ScratchDir dir;
  const std::string good = Shipped("ads.json");
  // A well-formed id, with 16 digits before the slash and 10 after it. It serves twice: with a
  // space added it must be refused, as it stands it must be accepted.
  const std::string id = "ca-app-pub-1234567890123456/1234567890";
  struct Case {
    const char* name;
    std::string text;
    const char* named;
  };
  // The edited cases start from the shipped file and keep it valid JSON, so the checker reaches
  // the field in question. For the comment case, "comment": "abc" becomes "comment": 1, "x":
  // "abc", which leaves the old text under another key.
  const Case cases[] = {
      {"not JSON", "{\"android\": ", "not valid JSON"},
      {"a list", "[]", "must be an object"},
      {"no android", "{\"comment\": \"x\"}", "android: is missing"},
      {"android a list", "{\"android\": []}", "android: must be an object"},
      {"an unknown top field", Edited(good, "\"android\"", "\"androidd\": {}, \"android\""), "androidd"},
      {"an unknown id field", Edited(good, "\"bannerId\"", "\"bannerID\": \"\", \"bannerId\""), "android.bannerID"},
      {"an id that is a number", Edited(good, "\"bannerId\": \"\"", "\"bannerId\": 5"), "android.bannerId"},
      {"an id that is null", Edited(good, "\"rewardedId\": \"\"", "\"rewardedId\": null"), "android.rewardedId"},
      {"a malformed id", Edited(good, "\"appOpenId\": \"\"", "\"appOpenId\": \"ca-app-pub-1/2\""), "android.appOpenId"},
      {"an id with a trailing space", Edited(good, "\"interstitialId\": \"\"", "\"interstitialId\": \"" + id + " \""),
       "android.interstitialId"},
      {"a comment that is not text", Edited(good, "\"comment\": \"", "\"comment\": 1, \"x\": \""), "comment"},
      {"a number out of range", "{\"comment\": 1e999, \"android\": {}}", "out of range"},
      {"nested too deep", "{\"android\": {\"bannerId\": " + Nested(100) + "}}", "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / "ads.json";
    // The same path is rewritten for each case, so what Check returns has to come from the file as
    // it is now.
    save_test::WriteBytes(file, c.text);
    ExpectNamed(game::AdUnitConfig::Check(file), {"ads.json", c.named});
  }
  // An empty string from Check means the configuration is accepted. Here one id is filled in and
  // the others keep their shipped values.
  save_test::WriteBytes(dir / "ads.json", Edited(good, "\"bannerId\": \"\"", "\"bannerId\": \"" + id + "\""));
  EXPECT_EQ(game::AdUnitConfig::Check(dir / "ads.json"), "");
  EXPECT_EQ(game::AdUnitConfig::Check(game::content::AssetPath("ads.json")), "") << "the shipped file is good";
  EXPECT_EQ(game::AdUnitConfig::Check(dir / "none.json"), "") << "no file: the test units serve";
  const auto fifo = dir / "fifo.json";
  // A path that exists but is not a regular file is an error, unlike the absent file just above,
  // and must not block the start.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ExpectNamed(game::AdUnitConfig::Check(fifo), {"fifo.json", "not a regular file"});
}

TEST(DesignInput, BoundedJsonCountsOnlyBracketsOutsideStrings) {
  // The object is level 1, the array under "b" level 2 and the array inside it level 3. The four
  // brackets in the string do not count.
  EXPECT_EQ(engine::JsonNestingDepth("{\"a\": \"[[[[\", \"b\": [[1]]}", 64), 3);
  // The JSON text is "\"[": the escaped quote does not end the string, so the bracket is still
  // inside it and the depth stays 0.
  EXPECT_EQ(engine::JsonNestingDepth("\"\\\"[\"", 64), 0);
  nlohmann::json out;
  std::string error;
  // The limit is inclusive: 64 levels parse and 65 are refused.
  EXPECT_TRUE(engine::ParseBoundedJson(Nested(64), out, error));
  EXPECT_FALSE(engine::ParseBoundedJson(Nested(65), out, error));
}

}  // namespace
