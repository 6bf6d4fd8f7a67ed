/*
 * Checks how card data gets from JSON text into design records, and what is reported when it
 * can't. The shipped file is held to the limits the game's balance needs, while the reading and
 * error tests work on a small document built in code. Those tests change one copy of that
 * document, dump it to text and parse it again, so they go through the same path as a real file. A
 * result carries either data or one error text, which is why data is checked before it is
 * dereferenced. The name passed along with the text is used as the error's prefix.
 */
#include "game/content/card_data_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using game::CardDataLoader;
using nlohmann::json;

TEST(CardDataLoader, TheShippedDataHasEveryStageLineAndRoomForTrades) {
  CardDataLoader::Result result = CardDataLoader::Load(CardDataLoader::DefaultFile());
  ASSERT_TRUE(result.data) << result.error;
  const game::CardDesignData& data = *result.data;
  // Lower bounds, so more girls or lines can be added to the file without touching this test.
  EXPECT_GE(data.girls.size(), 10u);
  EXPECT_GE(data.specialLines.size(), 3u);
  // A set drops repeats, so a name used twice leaves it smaller than the list of girls and the
  // last check fails.
  std::set<std::string> names;
  for (const game::GirlDesign& g : data.girls) {
    SCOPED_TRACE(g.name);
    names.insert(g.name);
    // Saved as an older build did, so the data check adds the actual-image level on a first start.
    EXPECT_EQ(g.angel.currentCardAmount.size(), 4u);
    EXPECT_EQ(g.devil.currentCardAmount.size(), 4u);
    // Both sides go through the same checks by pointer, without copying the records.
    for (const game::CardDB* side : {&g.angel, &g.devil}) {
      const std::vector<int>& p = side->currentCardPower;
      // Equal neighbours pass: 2, 2, 4, 6 is sorted, 2, 4, 3, 6 is not.
      EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
      // One cheap card keeps the table's balance within its friendly band (up to 4); a top card
      // alone reaches the opponent's annoyed band (4 to 6).
      EXPECT_LE(p[0], 2);
      EXPECT_GE(p[2], 4);
      EXPECT_LE(p[2], 6);
    }
  }
  EXPECT_EQ(names.size(), data.girls.size()) << "every girl has her own name";
}

// A valid document with two girls and one special line, for the error cases to break.
json ValidDocument() {
  // The values here are the first of their kind to be accepted, and the tests below rely on this
  // document being valid: a flaw in it would show up as the wrong error in the table of cases.
  const json look = {{"skin", "#fde0cf"}, {"hair", "#f2c14e"}, {"eyes", "#3a8ee6"},
                     {"accent", "#ff8fb1"}, {"hairStyle", "long"},   {"accessory", "ribbon"}};
  const json basic = {{"currentCardPower", {1, 2, 3, 5}}, {"currentCardAmount", {0, 0, 0, 0}}};
  const json side = {{"currentCardPower", {1, 2, 4, 6}}, {"currentCardAmount", {0, 0, 0, 0}}};
  json girl = {{"name", "Aria"}, {"look", look}, {"basic", basic}, {"angel", side}, {"devil", side}};
  // A full copy, so the two girls agree in the length of their side lists, which the loader
  // compares between girls. Only the name differs.
  json second = girl;
  second["name"] = "Bella";
  // The JSON library turns a braced list into an object when all its items are pairs that start
  // with a text, and into an array otherwise. The two girls are objects already, so they become an
  // array; the extra braces around Nova make a list of one.
  return {{"girls", {girl, second}},
          {"specialLines",
           {{{"name", "Nova"}, {"look", look}, {"currentCardPower", {3, 5, 7, 10}}, {"currentCardAmount", {0, 0, 0, 0}}}}}};
}

TEST(CardDataLoader, ReadsRecordsAndLooks) {
  json doc = ValidDocument();
  // The document has no level by default and still parses, so the field may be left out. Here it
  // is set to prove that it is read.
  doc["girls"][1]["basic"]["currentCardLevel"] = 3;
  // Values other than the defaults of the document, so a reader that ignored the second girl's
  // look would be caught.
  doc["girls"][1]["look"]["hairStyle"] = "twinTails";
  doc["girls"][1]["look"]["accessory"] = "earrings";
  CardDataLoader::Result result = CardDataLoader::Parse(doc.dump(), "cards.json");
  ASSERT_TRUE(result.data) << result.error;
  const game::GirlDesign& bella = result.data->girls[1];
  EXPECT_EQ(bella.name, "Bella");
  // The order is level, powers, amounts.
  EXPECT_EQ(bella.basic, (game::CardDB{3, {1, 2, 3, 5}, {0, 0, 0, 0}}));
  EXPECT_EQ(bella.look.hairStyle, game::art::HairStyle::TwinTails);
  EXPECT_EQ(bella.look.accessory, game::art::Accessory::Earrings);
  EXPECT_EQ(bella.look.hair, engine::Color::FromHex(0xf2c14e));
  EXPECT_EQ(result.data->specialLines[0].record, (game::OpponentCardDB{{3, 5, 7, 10}, {0, 0, 0, 0}}));
}

TEST(CardDataLoader, ABadEntryIsOneErrorNamingTheFileTheEntryAndTheField) {
  struct Case {
    const char* pointer;  // where the document is changed; "" replaces the whole document
    json value;
    const char* error;
  };
  // The order of the checks shows in the results. Six powers against four amounts are reported as
  // a bad length, not as a mismatch. Five amounts pass the length check on a side, where 4 to 5
  // are allowed, and fail against the four powers; on a special line, which takes exactly 4, the
  // same five are a bad length.
  const std::vector<Case> cases{
      {"/girls/1/angel/currentCardPower", {1, "x", 3, 4},
       "cards.json: girls[1].angel.currentCardPower: must be a list of whole numbers"},
      {"/girls/0/devil/currentCardAmount", {0, 1.5, 0, 0},
       "cards.json: girls[0].devil.currentCardAmount: must be a list of whole numbers"},
      {"/girls/0/basic/currentCardAmount", {0, 0, 0}, "cards.json: girls[0].basic.currentCardAmount: must have 4 entries, has 3"},
      {"/girls/0/angel/currentCardPower", {1, 2, 3, 4, 5, 6},
       "cards.json: girls[0].angel.currentCardPower: must have 4 to 5 entries, has 6"},
      {"/girls/0/angel/currentCardAmount", {0, 0, 0, 0, 0},
       "cards.json: girls[0].angel: currentCardPower and currentCardAmount must have the same number of entries"},
      {"/girls/1/devil/currentCardPower", {1, 2, 3, 4, 30}, "cards.json: girls[1].devil: currentCardPower and "
                                                            "currentCardAmount must have the same number of entries"},
      {"/girls/0/basic/currentCardPower", {1, -2, 3, 4},
       "cards.json: girls[0].basic.currentCardPower: must not hold negative numbers"},
      {"/girls/0/basic/currentCardLevel", 7, "cards.json: girls[0].basic.currentCardLevel: must be a whole number from 0 to 4"},
      {"/girls/0/look/eyes", "blue", "cards.json: girls[0].look.eyes: \"blue\" is not a colour \"#rrggbb\""},
      {"/girls/1/look/hairStyle", "curly",
       "cards.json: girls[1].look.hairStyle: unknown value \"curly\" (expected one of long, bob, twinTails, ponytail, "
       "buns, wavy)"},
      {"/girls/0/name", "", "cards.json: girls[0].name: must be a non-empty text"},
      {"/girls/1", json::array(), "cards.json: girls[1]: must be an object"},
      {"/specialLines", json::array(), "cards.json: specialLines: must be a non-empty list"},
      {"/specialLines/0/currentCardAmount", {0, 0, 0, 0, 0},
       "cards.json: specialLines[0].currentCardAmount: must have 4 entries, has 5"},
  };
  for (const Case& c : cases) {
    // A fresh document for each case, so one broken field can't hide behind another.
    json doc = ValidDocument();
    // The pointer picks the place by key and index, "/girls/1" being the second girl, and the
    // assignment replaces whatever stood there, even with another type.
    doc[json::json_pointer(c.pointer)] = c.value;
    CardDataLoader::Result result = CardDataLoader::Parse(doc.dump(), "cards.json");
    EXPECT_FALSE(result.data) << c.pointer;
    // The whole text is compared, so a changed wording, a second error or another path fails the
    // case.
    EXPECT_EQ(result.error, c.error) << c.pointer;
  }

  json missing = ValidDocument();
  // Assigning through a pointer can't remove a key, so the missing field has its own case outside
  // the table.
  missing["girls"][1].erase("devil");
  EXPECT_EQ(CardDataLoader::Parse(missing.dump(), "cards.json").error, "cards.json: girls[1].devil: is missing");

  // The data check goes by the first record of a side list, so every record must match it.
  json uneven = ValidDocument();
  // Five powers and five amounts are fine by themselves. The record fails only beside the first
  // girl's devil side, which has four.
  uneven["girls"][1]["devil"] = {{"currentCardPower", {1, 2, 3, 4, 30}}, {"currentCardAmount", {0, 0, 0, 0, 0}}};
  EXPECT_EQ(CardDataLoader::Parse(uneven.dump(), "cards.json").error,
            "cards.json: girls[1].devil.currentCardAmount: must have 4 entries like girls[0].devil");

  // Searching backwards from position 0 is a test for a prefix. The rest of the message comes from
  // the JSON parser and is left open.
  EXPECT_EQ(CardDataLoader::Parse("{\"girls\": [", "cards.json").error.rfind("cards.json: not valid JSON", 0), 0u);
  // Load names the file by the path it was given.
  EXPECT_EQ(CardDataLoader::Load("no/such/cards.json").error, "no/such/cards.json: cannot be read");
}

}  // namespace
