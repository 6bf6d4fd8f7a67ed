/*
 * Drives a SaveStore through real files in a scratch folder and checks what comes back, what is
 * logged and what is left on disk. Most tests save, close or reopen, and then load, so the values
 * have to pass through the database. A second raw SQLite connection plants rows, triggers and
 * foreign schemas that Save would not write, and a log capture checks that failures name the key
 * or file. The same table of damaged files feeds both the recovery test and the dump test: Open
 * must move such a file aside, while DumpSave must leave it where it is.
 */
#include "platform/save/save_store.h"

#include "engine/core/debug.h"
#include "platform/save/save_dump.h"
#include "platform/save/save_move_aside.h"
#include "save_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <stdexcept>
#include <sstream>
#include <thread>

namespace {

using platform::Durability;
using platform::KeyInfo;
using platform::LoadStatus;
using platform::SaveStore;
using platform::SaveStoreOptions;
using save_test::Card;
using save_test::FileNames;
using save_test::Loadout;
using save_test::OpponentCard;
using save_test::RawDb;
using save_test::ReadBytes;
using save_test::ScratchDir;
using save_test::WriteBytes;

// Each test gets its own scratch folder and save path. Nothing is opened up front, so a test can
// plant a file, or open and close the store several times, before it looks at the result.
class SaveStoreTest : public ::testing::Test {
 protected:
  // Many tests provoke errors on purpose, so log output to stderr is off while they run.
  // LogCapture still receives the lines. TearDown turns stderr back on for whatever runs next in
  // the same binary.
  void SetUp() override { engine::Debug::SetStderrEnabled(false); }
  void TearDown() override { engine::Debug::SetStderrEnabled(true); }

  // For tests that expect a healthy open: a file moved aside counts as a failure here, because the
  // test would otherwise go on with an empty store. Tests about damage or refusal call
  // SaveStore::Open themselves.
  SaveStore OpenStore(SaveStoreOptions options = {}) {
    auto opened = SaveStore::Open(file_, options);
    EXPECT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.movedAside.has_value());
    // The EXPECT lines above only record a failure, and ASSERT cannot be used in a function that
    // returns a value. Throwing ends the test before the missing store is dereferenced.
    if (!opened) throw std::runtime_error(opened.error);
    return std::move(*opened.store);
  }

  // Has to be declared before file_, whose initialiser uses it; members are initialised in
  // declaration order.
  ScratchDir dir_;
  std::filesystem::path file_ = dir_ / "save.db";
};

// Lets floats be compared by representation. With ==, -0.0f equals 0.0f, so a store that lost the
// sign would pass. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Ten girls with five entries each, the size of a real card list.
std::vector<Card> GameCards(int seed) {
  // The result depends on the seed alone, so a test can call this again to get the expected value
  // instead of keeping a copy. Different seeds give different lists, which shows up a value loaded
  // from the wrong key.
  std::vector<Card> cards;
  for (int girl = 0; girl < 10; ++girl) {
    Card card;
    // Levels stay within 1 to 5. Girl 9 with seed 1 gives 1 + 10 % 5 = 1.
    card.currentCardLevel = 1 + (girl + seed) % 5;
    for (int entry = 0; entry < 5; ++entry) {
      // With seed 1, entry 4 of girl 9 has power 900 + 40 + 1 = 941 and amount (36 + 1) % 4 = 1.
      card.currentCardPower.push_back(100 * girl + 10 * entry + seed);
      card.currentCardAmount.push_back((girl * entry + seed) % 4);
    }
    cards.push_back(card);
  }
  return cards;
}

// ---------------------------------------------------------------------------------------------
// Values round-trip

using Scalar = std::variant<int, float, bool, std::string>;

// The alternative held by the variant picks the Save overload and the Load type; the type string
// is the name Keys() must report for it.
struct ScalarCase {
  std::string key;
  Scalar value;
  std::string type;
};

TEST_F(SaveStoreTest, EveryScalarTypeRoundTripsExactlyAcrossARestart) {
  // The values sit at the edges of each type: both int limits, the smallest denormal, a negative
  // zero, an empty string, and a string with a NUL in the middle. That last one needs the explicit
  // length 3, or the constructor would stop at the NUL.
  const std::vector<ScalarCase> cases = {
      {"StageNum", 3, "int"},
      {"IntMin", INT_MIN, "int"},
      {"IntMax", INT_MAX, "int"},
      {"Percentage", 0.1f, "float"},
      {"Third", 1.0f / 3.0f, "float"},
      {"NegativeZero", -0.0f, "float"},
      {"Smallest", std::numeric_limits<float>::denorm_min(), "float"},
      {"Largest", -std::numeric_limits<float>::max(), "float"},
      {"isCardPackOpened", true, "bool"},
      {"Off", false, "bool"},
      {"Empty", std::string(), "string"},
      {"Name", std::string("天使 & 悪魔 \"quoted\"\n"), "string"},
      {"WithNul", std::string("a\0b", 3), "string"},
      // Kept byte for byte; only text inside records has to be UTF-8.
      {"NotUtf8", std::string("\xff\xfe"), "string"},
      {"Long", std::string(200000, 'x'), "string"},
  };
  {
    // The inner scope destroys this store before the next one opens the same file, so the loads
    // below cannot be answered from the first store's memory.
    SaveStore store = OpenStore();
    for (const auto& c : cases) {
      // visit calls the lambda with the concrete type, so each case reaches its own Save overload.
      EXPECT_TRUE(std::visit([&](const auto& value) { return store.Save(c.key, value); }, c.value)) << c.key;
    }
  }
  SaveStore store = OpenStore();
  std::vector<KeyInfo> expectedKeys;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    expectedKeys.push_back({c.key, c.type});
    EXPECT_TRUE(store.KeyExists(c.key));
    // An ASSERT inside the lambda returns from the lambda only. A case that fails to load skips
    // its comparison, and the loop carries on with the next key.
    std::visit(
        [&](const auto& saved) {
          using T = std::decay_t<decltype(saved)>;
          const auto loaded = store.Load<T>(c.key);
          ASSERT_TRUE(loaded) << loaded.error();
          if constexpr (std::is_same_v<T, float>) {
            EXPECT_EQ(FloatBits(loaded.value()), FloatBits(saved));
          } else {
            EXPECT_EQ(loaded.value(), saved);
          }
        },
        c.value);
  }
  // Keys() is expected in ascending order of key, while the cases are listed by type, so the
  // expectation has to be sorted before the two can be compared.
  std::sort(expectedKeys.begin(), expectedKeys.end(), [](const KeyInfo& a, const KeyInfo& b) { return a.key < b.key; });
  EXPECT_EQ(store.Keys(), expectedKeys);
}

TEST_F(SaveStoreTest, ASaveReplacesTheValueAndTypeAndLiteralsAreStrings) {
  SaveStore store = OpenStore();
  ASSERT_TRUE(store.Save("StageNum", 1));
  ASSERT_TRUE(store.Save("StageNum", 2));
  EXPECT_EQ(store.LoadOr("StageNum", 0), 2);
  // A string literal must not go to the bool overload.
  ASSERT_TRUE(store.Save("StageNum", "two"));
  EXPECT_EQ(store.Load<std::string>("StageNum").value(), "two");
  // One entry, now typed as string: the third save replaced the row along with its type and did
  // not leave an int row beside it.
  EXPECT_EQ(store.Keys(), (std::vector<KeyInfo>{{"StageNum", "string"}}));
}

TEST_F(SaveStoreTest, RecordListsKeepOrderLengthsAndEveryField) {
  const std::vector<Card> cards = GameCards(1);
  // The two lists inside a card differ in length here, and some are empty, so a codec that paired
  // them up or padded the shorter one would be caught.
  const std::vector<Card> uneven = {{4, {}, {}}, {2, {9}, {1, 2, 3, 4, 5, 6, 7}}, {-3, {0, -1}, {}}};
  const std::vector<OpponentCard> opponents = {{{5, 4, 3}, {1, 1, 1}}, {{}, {2}}};
  Loadout full;
  full.charge = 1.0f / 3.0f;
  full.unlocked = false;
  full.name = "悪魔 \"horns\" \\ \n\t\x01/";
  full.favourite = {9, {1, 2}, {3}};
  full.deck = uneven;
  full.tags = {"", "wing", "halo"};
  full.curve = {0.1f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
  full.flags = {true, false, true};
  full.grid = {{1, 2}, {}, {3}};
  // A default record after a full one shows that decoding starts each record afresh: any field
  // carried over from the first would make the second unequal.
  const std::vector<Loadout> loadouts = {full, Loadout{}};
  {
    SaveStore store = OpenStore();
    ASSERT_TRUE(store.Save("CardDB", cards));
    ASSERT_TRUE(store.Save("cardDBs_Angel", uneven));
    ASSERT_TRUE(store.Save("cardDBs_Devil", std::vector<Card>{}));
    ASSERT_TRUE(store.Save("OpponentCardDB", opponents));
    ASSERT_TRUE(store.Save("Loadouts", loadouts));
  }
  SaveStore store = OpenStore();
  EXPECT_EQ(store.Load<std::vector<Card>>("CardDB").value(), cards);
  EXPECT_EQ(store.Load<std::vector<Card>>("cardDBs_Angel").value(), uneven);
  // A saved empty list is a value in its own right, so the load must succeed with no records and
  // not report the key as missing.
  const auto empty = store.Load<std::vector<Card>>("cardDBs_Devil");
  EXPECT_TRUE(empty);
  EXPECT_TRUE(empty.value().empty());
  EXPECT_EQ(store.Load<std::vector<OpponentCard>>("OpponentCardDB").value(), opponents);
  const auto loaded = store.Load<std::vector<Loadout>>("Loadouts");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value(), loadouts);
  ASSERT_EQ(loaded.value().size(), 2u);
  // Equality of the records is not enough for floats, since == accepts 0.0f for the stored -0.0f.
  // The curve is therefore checked again bit by bit.
  for (std::size_t i = 0; i < full.curve.size(); ++i) {
    EXPECT_EQ(FloatBits(loaded.value()[0].curve[i]), FloatBits(full.curve[i])) << i;
  }
  // Keys sort by byte value, so upper case comes before lower case: "CardDB" is ahead of
  // "Loadouts" and "OpponentCardDB", and the two "cardDBs_" keys come last.
  EXPECT_EQ(store.Keys()[0], (KeyInfo{"CardDB", "records"}));
}

// A record can be turned into JSON in two ways: WriteRecord produces text and EncodeRecord builds
// a document. Parsing the text and comparing it with the document keeps the two in step, so a
// change to one that is not made in the other fails here.
TEST(RecordCodecTest, WrittenTextIsTheDocumentEncodeBuilds) {
  Loadout loadout;
  loadout.name = "a \"quoted\" \\ back\nslash\x1f 天使";
  loadout.curve = {0.1f, 1.0f, -2.5e-8f, 3.0e38f};
  loadout.deck = {{2, {1}, {}}, {}};
  loadout.tags = {"", "\t"};
  loadout.flags = {false};
  loadout.grid = {{}, {-1, 0}};
  std::string text;
  platform::record_codec::CodecError error;
  ASSERT_TRUE(platform::record_codec::WriteRecord(loadout, text, error)) << error.message;
  platform::record_codec::Json document;
  ASSERT_TRUE(platform::record_codec::EncodeRecord(loadout, document, error)) << error.message;
  // The last argument turns parse exceptions off. Bad text gives a discarded value, which the next
  // line reports together with the text itself.
  const auto parsed = platform::record_codec::Json::parse(text, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << text;
  EXPECT_EQ(parsed, document) << text;
  // A float stays recognisable as one in the text, 1.0 included.
  EXPECT_NE(text.find(",1.0,"), std::string::npos) << text;
}

// ---------------------------------------------------------------------------------------------
// Missing keys, wrong types, undecodable values

TEST_F(SaveStoreTest, AMissingKeyIsReportedWithoutAnError) {
  SaveStore store = OpenStore();
  ASSERT_TRUE(store.Save("StageNum", 4));
  engine::LogCapture log;
  EXPECT_FALSE(store.KeyExists("TmpStageNum"));
  const auto missing = store.Load<int>("TmpStageNum");
  EXPECT_EQ(missing.status(), LoadStatus::Missing);
  EXPECT_NE(missing.error().find("\"TmpStageNum\""), std::string::npos) << missing.error();
  // A result without a value still has a readable value(), which is the default for the type: 0
  // for int.
  EXPECT_EQ(missing.value(), 0);
  EXPECT_EQ(store.Load<std::vector<Card>>("CardDB").status(), LoadStatus::Missing);
  EXPECT_EQ(store.LoadOr("TmpStageNum", 7), 7);
  EXPECT_EQ(store.LoadOr("Name", "nobody"), "nobody");
  // The first run has no keys at all; that is not worth an error line.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_TRUE(store.DeleteKey("StageNum"));
  EXPECT_FALSE(store.KeyExists("StageNum"));
  // Deleting a key that is already gone counts as success, so callers need not check for it first.
  EXPECT_TRUE(store.DeleteKey("StageNum"));
  EXPECT_TRUE(store.Keys().empty());
}

// Fills the store with one key of each type; checks they all still load.
void SaveOneOfEach(SaveStore& store) {
  ASSERT_TRUE(store.Save("StageNum", 3));
  ASSERT_TRUE(store.Save("Percentage", 0.25f));
  ASSERT_TRUE(store.Save("isCardPackOpened", true));
  ASSERT_TRUE(store.Save("Name", std::string("Halo")));
  ASSERT_TRUE(store.Save("cardDBs_Angel", GameCards(2)));
}

// The literals and the seed 2 must match those in SaveOneOfEach; change both together. Tests call
// this after provoking failures, to show that the neighbouring keys were not touched.
void ExpectOneOfEachIntact(SaveStore& store) {
  EXPECT_EQ(store.Load<int>("StageNum").value(), 3);
  EXPECT_EQ(store.Load<float>("Percentage").value(), 0.25f);
  EXPECT_EQ(store.Load<bool>("isCardPackOpened").value(), true);
  EXPECT_EQ(store.Load<std::string>("Name").value(), "Halo");
  EXPECT_EQ(store.Load<std::vector<Card>>("cardDBs_Angel").value(), GameCards(2));
}

using LoadProbe = std::function<std::pair<LoadStatus, std::string>(SaveStore&, const std::string&)>;

// Hides the loaded type behind one signature, so that a single table can mix loads of int, string
// and record lists. The value is dropped, as the callers look only at the status and the message.
template <class T>
LoadProbe Probe() {
  return [](SaveStore& store, const std::string& key) {
    const auto result = store.Load<T>(key);
    return std::make_pair(result.status(), result.error());
  };
}

TEST_F(SaveStoreTest, AKeyLoadedAsAnotherTypeNamesKeyAndBothTypes) {
  struct Case {
    std::string key;
    LoadProbe load;
    std::string stored;
    std::string wanted;
  };
  // Types are matched by name with no conversion, even where one looks harmless: a bool is not
  // readable as an int, nor is a float.
  const std::vector<Case> cases = {
      {"StageNum", Probe<std::string>(), "int", "string"},
      {"StageNum", Probe<bool>(), "int", "bool"},
      {"Percentage", Probe<int>(), "float", "int"},
      {"isCardPackOpened", Probe<int>(), "bool", "int"},
      {"Name", Probe<std::vector<Card>>(), "string", "records"},
      {"cardDBs_Angel", Probe<std::string>(), "records", "string"},
  };
  SaveStore store = OpenStore();
  SaveOneOfEach(store);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " as " + c.wanted);
    // Created afresh for each case, so a line logged for an earlier case cannot satisfy this one.
    engine::LogCapture log;
    const auto [status, error] = c.load(store, c.key);
    EXPECT_EQ(status, LoadStatus::WrongType);
    for (const std::string& part : {"\"" + c.key + "\"", "stored as " + c.stored, "wanted " + c.wanted}) {
      EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    EXPECT_TRUE(log.ContainsFragment(error));
  }
  // A refused load must not convert or delete the stored value; each key still loads as its own
  // type.
  ExpectOneOfEachIntact(store);
}

TEST_F(SaveStoreTest, AValueThatDoesNotDecodeNamesTheKeyAndSparesTheRest) {
  struct Case {
    std::string key;
    std::string type;
    RawDb::Value value;
    LoadProbe load;
    std::vector<std::string> mentions;
  };
  using Bytes = std::vector<std::uint8_t>;
  // Each row has the right type name but contents that do not fit it. The numbers are picked to
  // catch silent narrowing: 4294967296 is 2^32 and would be cut to 0 in a 32-bit int, as would 1
  // << 40, and 1e300 lies far beyond the largest float, about 3.4e38. Errors inside records must
  // give the path to the culprit, such as deck[1].currentCardAmount.
  const std::vector<Case> cases = {
      {"CardDB", "records", std::string("[{\"currentCardLevel\":"), Probe<std::vector<Card>>(), {"not valid JSON"}},
      {"CardDB", "records", std::string("{\"currentCardLevel\":1}"), Probe<std::vector<Card>>(), {"found object"}},
      {"CardDB", "records", std::int64_t{5}, Probe<std::vector<Card>>(), {"found an integer"}},
      {"CardDB", "records", std::string("[1]"), Probe<std::vector<Card>>(), {"record 0", "wanted record"}},
      {"CardDB",
       "records",
       std::string(R"([{"currentCardLevel":1},{"currentCardLevel":"high"}])"),
       Probe<std::vector<Card>>(),
       {"record 1", "field \"currentCardLevel\"", "found string, wanted int"}},
      {"CardDB",
       "records",
       std::string(R"([{"currentCardPower":[1,"x"]}])"),
       Probe<std::vector<Card>>(),
       {"record 0", "field \"currentCardPower[1]\"", "wanted int"}},
      {"CardDB",
       "records",
       std::string(R"([{"currentCardLevel":4294967296}])"),
       Probe<std::vector<Card>>(),
       {"field \"currentCardLevel\"", "does not fit an int"}},
      {"Loadouts",
       "records",
       std::string(R"([{"deck":[{},{"currentCardAmount":{}}]}])"),
       Probe<std::vector<Loadout>>(),
       {"field \"deck[1].currentCardAmount\"", "found object, wanted list of int"}},
      {"TmpStageNum", "int", std::string("three"), Probe<int>(), {"found text"}},
      {"TmpStageNum", "int", std::int64_t{1} << 40, Probe<int>(), {"does not fit an int"}},
      {"IsTradeUI", "bool", std::int64_t{7}, Probe<bool>(), {"neither 0 nor 1"}},
      {"Volume", "float", std::string("loud"), Probe<float>(), {"found text"}},
      {"Volume", "float", 1e300, Probe<float>(), {"does not fit a float"}},
      {"Title", "string", Bytes{0x00, 0xff}, Probe<std::string>(), {"found a blob"}},
  };
  SaveStore store = OpenStore();
  SaveOneOfEach(store);
  // A second connection writes while the store stays open. Save could not produce these rows,
  // since it derives the type name from the value it is given.
  RawDb raw(file_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.mentions.front());
    // The keys used by the cases are not among those SaveOneOfEach wrote, so overwriting them
    // leaves the final intact check valid.
    raw.Put(c.key, c.type, c.value);
    engine::LogCapture log;
    const auto [status, error] = c.load(store, c.key);
    EXPECT_EQ(status, LoadStatus::BadValue);
    EXPECT_NE(error.find("\"" + c.key + "\""), std::string::npos) << error;
    for (const auto& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    EXPECT_TRUE(log.ContainsFragment(error));
    // A value that cannot be decoded stays in the file, so a failed load does not destroy data.
    EXPECT_TRUE(store.KeyExists(c.key));
  }
  ExpectOneOfEachIntact(store);
}

TEST_F(SaveStoreTest, MissingFieldsTakeDefaultsAndUnknownFieldsSurviveAResave) {
  SaveStore store = OpenStore();
  RawDb raw(file_);
  // As a newer game might write it: one field gone, two the game does not know yet.
  raw.Put("CardDB", "records",
          std::string(R"([{"currentCardLevel":3,"currentCardPower":[5],"wings":{"span":2}},)"
                      R"({"currentCardAmount":[1,1],"shiny":true}])"));
  raw.Put("Loadouts", "records", std::string(R"([{"name":"devil","favourite":{"currentCardPower":[2]}}])"));

  auto cards = store.Load<std::vector<Card>>("CardDB");
  ASSERT_TRUE(cards) << cards.error();
  // The first card lacks its amounts and gets an empty list. The second lacks its level and gets
  // 1, the default, not 0.
  EXPECT_EQ(cards.value(), (std::vector<Card>{{3, {5}, {}}, {1, {}, {1, 1}}}));
  const auto loadouts = store.Load<std::vector<Loadout>>("Loadouts");
  ASSERT_TRUE(loadouts) << loadouts.error();
  Loadout expected;
  expected.name = "devil";
  // A nested record keeps the defaults of the record around it for the fields it lacks.
  expected.favourite.currentCardPower = {2};
  EXPECT_EQ(loadouts.value(), std::vector<Loadout>{expected});

  // Same length: the unknown members go back into the records they came from.
  std::vector<Card> changed = cards.value();
  changed[0].currentCardLevel = 4;
  ASSERT_TRUE(store.Save("CardDB", changed));
  // Read through the raw connection, because a typed load ignores unknown members and could not
  // show whether they survived.
  auto stored = nlohmann::json::parse(raw.QueryText("SELECT value FROM kv WHERE key = ?1", "CardDB"));
  EXPECT_EQ(stored[0]["currentCardLevel"], 4);
  EXPECT_EQ(stored[0]["wings"], nlohmann::json::parse(R"({"span":2})"));
  EXPECT_EQ(stored[1]["shiny"], true);
  // Unknown members are matched by position: "wings" came from record 0 and must not turn up in
  // record 1.
  EXPECT_FALSE(stored[1].contains("wings"));
  EXPECT_EQ(store.Load<std::vector<Card>>("CardDB").value(), changed);

  // Another length: there is no telling which record is which, so they go (with a warning).
  engine::LogCapture log;
  // Three records now replace two stored ones, so the positions no longer identify them.
  changed.push_back({});
  ASSERT_TRUE(store.Save("CardDB", changed));
  stored = nlohmann::json::parse(raw.QueryText("SELECT value FROM kv WHERE key = ?1", "CardDB"));
  EXPECT_FALSE(stored[0].contains("wings"));
  EXPECT_TRUE(log.ContainsFragment("\"CardDB\""));
}

// ---------------------------------------------------------------------------------------------
// Failures are reported, and keep what was there

TEST_F(SaveStoreTest, AFailedSaveReturnsFalseNamesTheKeyAndKeepsTheOldValue) {
  SaveStore store = OpenStore();
  SaveOneOfEach(store);
  {
    // The trigger becomes part of the database schema, so it stays in force for the store's own
    // connection after this one closes. It makes SQLite itself refuse the write, unlike the other
    // cases, which fail on the value being saved.
    RawDb raw(file_);
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'StageNum' "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  }
  Loadout broken;
  // JSON has no way to write infinity. It sits at index 2 of the second record, hence the expected
  // "record 1" and "curve[2]".
  broken.curve = {1.0f, 2.0f, std::numeric_limits<float>::infinity()};
  struct Case {
    std::string key;
    std::function<bool()> save;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"StageNum", [&] { return store.Save("StageNum", 9); }, {"disk says no"}},
      {"Percentage", [&] { return store.Save("Percentage", std::nanf("")); }, {"not a finite number"}},
      {"cardDBs_Angel",
       [&] { return store.Save("cardDBs_Angel", std::vector<Loadout>{Loadout{}, broken}); },
       {"record 1", "field \"curve[2]\"", "not a finite number"}},
      {"cardDBs_Angel",
       [&] {
         Loadout badName;
         // 0xC3 starts a two-byte UTF-8 sequence, and here the second byte is absent.
         badName.tags = {"\xc3"};
         return store.Save("cardDBs_Angel", std::vector<Loadout>{badName});
       },
       {"record 0", "field \"tags[0]\"", "not valid UTF-8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::LogCapture log;
    EXPECT_FALSE(c.save());
    // Exactly one line for each failure: a save that logged at two levels would fail here. Being
    // an ASSERT, it also guards the access to the first line below.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    EXPECT_NE(line.find("\"" + c.key + "\""), std::string::npos) << line;
    for (const auto& mention : c.mentions) EXPECT_NE(line.find(mention), std::string::npos) << line;
  }
  ExpectOneOfEachIntact(store);

  // After Close a load reports Failed and not Missing, so a caller can tell a closed store from a
  // key that was never saved.
  store.Close();
  engine::LogCapture log;
  EXPECT_FALSE(store.Save("StageNum", 1));
  EXPECT_EQ(store.Load<int>("StageNum").status(), LoadStatus::Failed);
  EXPECT_TRUE(log.ContainsFragment("closed"));
}

// ---------------------------------------------------------------------------------------------
// Damaged files

struct DamageCase {
  // make receives the path where the save should be and plants the damage there, with a WAL beside
  // it where the case needs one. The folder must already exist.
  std::string name;
  std::function<void(const std::filesystem::path&)> make;
};

// The standard fixes the output of mt19937 for a given seed, so the same garbage is produced on
// each run and a failure can be repeated.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

std::vector<DamageCase> DamageCases() {
  return {
      {"random bytes",
       [](const std::filesystem::path& file) {
         WriteBytes(file, RandomBytes(20000, 7));
         std::filesystem::path wal = file;
         wal += "-wal";
         WriteBytes(wal, RandomBytes(3000, 8));
       }},
      {"WAL beside an empty file",
       [](const std::filesystem::path& file) {
         // SQLite accepts an empty file as a new database, so the main file alone would not count
         // as damage. The leftover WAL beside it is what must be noticed and kept.
         WriteBytes(file, "");
         std::filesystem::path wal = file;
         wal += "-wal";
         WriteBytes(wal, RandomBytes(5000, 10));
       }},
      {"another program's database",
       [](const std::filesystem::path& file) {
         // A sound SQLite file, but without the store's tables. Opening without an error from
         // SQLite is therefore not enough to accept a file as a save.
         RawDb raw(file);
         raw.Exec("CREATE TABLE players(name TEXT); INSERT INTO players VALUES('someone')");
       }},
      {"schema version that is not a number",
       [](const std::filesystem::path& file) {
         RawDb raw(file);
         raw.Exec(
             "CREATE TABLE meta(name TEXT PRIMARY KEY, value); INSERT INTO meta VALUES('schema_version', 'one');"
             "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value)");
       }},
      {"kv table without a type column",
       [](const std::filesystem::path& file) {
         RawDb raw(file);
         raw.Exec(
             "CREATE TABLE meta(name TEXT PRIMARY KEY, value); INSERT INTO meta VALUES('schema_version', 1);"
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
       }},
      {"save with a page overwritten",
       [](const std::filesystem::path& file) {
         {
           // The store has to be closed before the file is read, or rows could still be in the
           // WAL. 200 values of 100 bytes are 20000 bytes before keys and overhead, which is more
           // than the four pages of 4096 bytes (16384) asserted below.
           auto opened = SaveStore::Open(file);
           ASSERT_TRUE(opened) << opened.error;
           for (int i = 0; i < 200; ++i) opened.store->Save("key" + std::to_string(i), std::string(100, 'a'));
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         const std::string garbage = RandomBytes(4096, 9);
         // Overwrites bytes 8192 to 12287, the third page. The header on the first page stays
         // intact, so the file still looks like a database until that page is read.
         bytes.replace(2 * 4096, 4096, garbage);
         WriteBytes(file, bytes);
       }},
  };
}

TEST_F(SaveStoreTest, ADamagedFileIsMovedAsideWholeAndAFreshStoreOpens) {
  for (const auto& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const auto file = dir / "save.db";
    c.make(file);
    // Both files are read before Open, as afterwards a fresh store occupies this path.
    const std::string original = ReadBytes(file);
    std::filesystem::path wal = file;
    wal += "-wal";
    const bool hadWal = std::filesystem::exists(wal);
    const std::string originalWal = hadWal ? ReadBytes(wal) : std::string();

    engine::LogCapture log;
    auto opened = SaveStore::Open(file);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.movedAside.has_value());
    EXPECT_FALSE(opened.damage.empty());
    const std::filesystem::path moved = *opened.movedAside;
    // Date and time with no counter behind them, since nothing else in this new folder has taken
    // the name.
    EXPECT_TRUE(std::regex_match(moved.filename().string(), std::regex(R"(save\.db\.damaged-\d{8}-\d{6})")))
        << moved;
    // Comparing inside EXPECT_TRUE keeps kilobytes of binary out of the failure message.
    EXPECT_TRUE(ReadBytes(moved) == original);
    if (hadWal) {
      std::filesystem::path movedWal = moved;
      // SQLite finds a WAL by adding "-wal" to the database name, so the moved pair has to keep
      // matching names to stay usable together.
      movedWal += "-wal";
      EXPECT_TRUE(ReadBytes(movedWal) == originalWal);
    }
    EXPECT_TRUE(log.ContainsFragment(file.string()));
    EXPECT_TRUE(log.ContainsFragment(moved.string()));

    SaveStore& store = *opened.store;
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_TRUE(store.Save("StageNum", 2));
    store.Close();
    // Opening a second time shows that the replacement is itself a valid save: nothing is moved
    // aside again, and the value is there.
    auto reopened = SaveStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_FALSE(reopened.movedAside.has_value());
    EXPECT_EQ(reopened.store->Load<int>("StageNum").value(), 2);
  }
}

TEST_F(SaveStoreTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
  const std::string stamp = "20240102-030405";
  WriteBytes(file_, "first");
  const auto first = platform::MoveSaveAside(file_, stamp);
  ASSERT_TRUE(first.ok) << first.error;
  WriteBytes(file_, "second");
  // The same stamp stands for two damaged saves within one second. The second name gets "-2"
  // added, and both files keep their contents.
  const auto second = platform::MoveSaveAside(file_, stamp);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(first.movedTo.filename(), "save.db.damaged-20240102-030405");
  EXPECT_EQ(second.movedTo.filename(), "save.db.damaged-20240102-030405-2");
  EXPECT_EQ(ReadBytes(first.movedTo), "first");
  EXPECT_EQ(ReadBytes(second.movedTo), "second");
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(SaveStoreTest, ASaveFromANewerGameIsLeftAloneAndNotOpened) {
  {
    // The scope closes the raw connection before the bytes and names are recorded, so they
    // describe a file at rest.
    RawDb raw(file_);
    raw.Exec(
        "CREATE TABLE meta(name TEXT PRIMARY KEY, value); INSERT INTO meta VALUES('schema_version', 99);"
        "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value)");
  }
  const std::string bytes = ReadBytes(file_);
  // Comparing the folder listing as well shows that the refused open left no WAL, index or moved
  // copy behind.
  const auto names = FileNames(dir_.path());
  const auto opened = SaveStore::Open(file_);
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("newer"), std::string::npos) << opened.error;
  EXPECT_FALSE(opened.movedAside.has_value());
  EXPECT_EQ(ReadBytes(file_), bytes);
  EXPECT_EQ(FileNames(dir_.path()), names);
}

// ---------------------------------------------------------------------------------------------
// Where the file lives, and the background checkpoint

TEST_F(SaveStoreTest, DefaultPathFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  // An empty or relative XDG_DATA_HOME is treated like an unset one, and the path falls back to
  // HOME.
  const std::vector<Case> cases = {
      {"/data/xdg", "/home/player", "/data/xdg/halohorns/save.db"},
      {nullptr, "/home/player", "/home/player/.local/share/halohorns/save.db"},
      {"", "/home/player", "/home/player/.local/share/halohorns/save.db"},
      {"relative/xdg", "/home/player", "/home/player/.local/share/halohorns/save.db"},
  };
  // Copies the text, because a pointer from getenv may stop being valid once setenv changes the
  // variable. An empty optional records that the variable was not set at all, which is not the
  // same as being set to an empty string.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto oldXdg = saved("XDG_DATA_HOME");
  const auto oldHome = saved("HOME");
  auto set = [](const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  for (const auto& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // An EXPECT and not an ASSERT: a mismatch must not leave the test early, or the environment
    // would stay changed for the tests that follow.
    EXPECT_EQ(SaveStore::DefaultPath(), c.expected) << (c.xdg != nullptr ? c.xdg : "(unset)");
  }
  set("XDG_DATA_HOME", oldXdg ? oldXdg->c_str() : nullptr);
  set("HOME", oldHome ? oldHome->c_str() : nullptr);
}

TEST_F(SaveStoreTest, OpenMakesTheSaveFolderOrSaysWhyNot) {
  const auto nested = dir_ / "halohorns" / "deeper" / "save.db";
  auto opened = SaveStore::Open(nested);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_TRUE(opened.store->Save("StageNum", 1));
  EXPECT_TRUE(std::filesystem::exists(nested));

  // A regular file stands where a folder is needed, so the folder cannot be created. Open must
  // report this and leave the file as it was.
  WriteBytes(dir_ / "blocker", "a file where the folder should be");
  engine::LogCapture log;
  const auto blocked = SaveStore::Open(dir_ / "blocker" / "save.db");
  EXPECT_FALSE(blocked);
  EXPECT_FALSE(blocked.error.empty());
  EXPECT_TRUE(log.ContainsFragment("blocker"));
  EXPECT_EQ(ReadBytes(dir_ / "blocker"), "a file where the folder should be");
}

TEST_F(SaveStoreTest, TheWalIsFoldedBackByTheBackgroundThread) {
  using std::chrono::milliseconds;
  struct Case {
    std::string why;
    SaveStoreOptions options;
  };
  // Each case leaves one trigger within reach. With a limit of 8 pages the interval is an hour;
  // with an interval of 20 ms the limit is 1 << 20 pages, far more than the test writes.
  const std::vector<Case> cases = {
      {"WAL over the page limit", {Durability::CrashSafe, 8, milliseconds(3600 * 1000), {}}},
      {"interval passed", {Durability::CrashSafe, 1 << 20, milliseconds(20), {}}},
      {"power-loss safe", {Durability::PowerLossSafe, 8, milliseconds(3600 * 1000), {}}},
  };
  // 256 KiB is 64 pages of 4096 bytes, well over the limit of 8.
  const std::string big(256 * 1024, 'h');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchDir dir;
    const auto file = dir / "save.db";
    auto opened = SaveStore::Open(file, c.options);
    ASSERT_TRUE(opened) << opened.error;
    // Switching to WAL wrote the first page, so the file is never empty while its WAL has data.
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The file starts out smaller than the value, so reaching that size later means the value has
    // been copied in from the WAL.
    EXPECT_LT(std::filesystem::file_size(file), big.size());
    // The game's connection never checkpoints, so only the background thread can grow the file.
    ASSERT_TRUE(opened.store->Save("Big", big));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The checkpoint runs at its own pace, so the size is polled for up to 20 seconds. Running out
    // of time is reported by the check after the loop.
    while (std::filesystem::file_size(file) < big.size() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_GE(std::filesystem::file_size(file), big.size());
    EXPECT_EQ(opened.store->Load<std::string>("Big").value(), big);
  }
}

// ---------------------------------------------------------------------------------------------
// The inspector

TEST_F(SaveStoreTest, DumpPrintsEveryKeyWithTypeAndValueAsOneJsonObject) {
  SaveStore store = OpenStore();
  ASSERT_TRUE(store.Save("StageNum", 3));
  ASSERT_TRUE(store.Save("TmpStageNum", 4));
  ASSERT_TRUE(store.Save("IsTradeUI", 1));
  ASSERT_TRUE(store.Save("Percentage", 0.3f));
  ASSERT_TRUE(store.Save("isCardPackOpened", true));
  ASSERT_TRUE(store.Save("CardDB", GameCards(0)));
  ASSERT_TRUE(store.Save("cardDBs_Angel", GameCards(1)));
  ASSERT_TRUE(store.Save("cardDBs_Devil", std::vector<Card>{}));
  ASSERT_TRUE(store.Save("OpponentCardDB", std::vector<OpponentCard>{{{1, 2}, {3, 4}}}));
  ASSERT_TRUE(store.Save("Name", "天使"));

  // The store is still open, so the latest saves are only in the WAL.
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(platform::DumpSave(file_, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const auto dump = nlohmann::json::parse(out.str());
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump.size(), 10u);
  EXPECT_EQ(dump["StageNum"], nlohmann::json::parse(R"({"type":"int","value":3})"));
  EXPECT_EQ(dump["IsTradeUI"]["value"], 1);
  EXPECT_EQ(dump["Percentage"]["type"], "float");
  // JSON numbers are parsed as double, and 0.3f widened to double is not the double 0.3. Narrowing
  // back to float gives the exact value that was saved.
  EXPECT_EQ(dump["Percentage"]["value"].get<float>(), 0.3f);
  EXPECT_EQ(dump["isCardPackOpened"]["value"], true);
  EXPECT_EQ(dump["Name"]["value"], "天使");
  EXPECT_EQ(dump["CardDB"]["type"], "records");
  ASSERT_EQ(dump["CardDB"]["value"].size(), 10u);
  EXPECT_EQ(dump["CardDB"]["value"][9]["currentCardPower"], nlohmann::json(GameCards(0)[9].currentCardPower));
  EXPECT_EQ(dump["cardDBs_Devil"]["value"], nlohmann::json::array());
  EXPECT_EQ(dump["OpponentCardDB"]["value"][0]["currentCardAmount"], nlohmann::json({3, 4}));

  // A value the game cannot load is still shown, marked.
  RawDb(file_).Put("StageNum", "int", std::string("three"));
  // New streams, because a second object appended to the first output would not parse as one
  // document. The exit code stays 0: one bad value does not fail the dump.
  std::ostringstream out2;
  std::ostringstream err2;
  ASSERT_EQ(platform::DumpSave(file_, out2, err2), 0);
  const auto marked = nlohmann::json::parse(out2.str());
  EXPECT_EQ(marked["StageNum"]["raw"], "three");
  EXPECT_TRUE(marked["StageNum"].contains("error"));
  EXPECT_NE(err2.str().find("StageNum"), std::string::npos);
}

TEST_F(SaveStoreTest, DumpChangesNothingOnDisk) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    int exitCode;
  };
  std::vector<Case> cases;
  // The files that Open would move aside must make the dump fail with 1 and stay exactly where
  // they are.
  for (auto& damage : DamageCases()) cases.push_back({damage.name, damage.make, 1});
  cases.push_back({"missing file", [](const std::filesystem::path&) {}, 1});
  cases.push_back({"WAL left without its index",
                   [](const std::filesystem::path& file) {
                     // As after a crash that lost the -shm: the latest saves are only in the WAL.
                     ScratchDir live;
                     SaveStoreOptions options;
                     // The high page limit and the one-hour interval keep the background thread
                     // from folding the WAL back before both files are copied.
                     options.checkpointPages = 1 << 20;
                     options.checkpointInterval = std::chrono::hours(1);
                     auto opened = SaveStore::Open(live / "save.db", options);
                     ASSERT_TRUE(opened) << opened.error;
                     ASSERT_TRUE(opened.store->Save("StageNum", 5));
                     std::filesystem::copy_file(live / "save.db", file);
                     std::filesystem::path wal = file;
                     wal += "-wal";
                     // Copied while the live store is still open, since closing it could fold the
                     // WAL away. The -shm is left out on purpose, and the value 5 can then be
                     // found only by reading the WAL.
                     std::filesystem::copy_file(live / "save.db-wal", wal);
                   },
                   0});
  cases.push_back({"closed save",
                   [](const std::filesystem::path& file) {
                     auto opened = SaveStore::Open(file);
                     ASSERT_TRUE(opened) << opened.error;
                     opened.store->Save("StageNum", 5);
                   },
                   0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const auto file = dir / "save.db";
    c.make(file);
    // Taken before the dump, so a -wal, -shm or moved copy created by it would show up as an extra
    // name.
    const auto names = FileNames(dir.path());
    const std::string bytes = std::filesystem::exists(file) ? ReadBytes(file) : std::string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(platform::DumpSave(file, out, err), c.exitCode) << err.str();
    // A failed dump writes its message to err and nothing to out, so whoever reads the output does
    // not get half a JSON object.
    if (c.exitCode != 0) {
      EXPECT_NE(err.str(), "");
      EXPECT_EQ(out.str(), "");
    } else {
      EXPECT_EQ(nlohmann::json::parse(out.str())["StageNum"]["value"], 5);
    }
    EXPECT_EQ(FileNames(dir.path()), names);
    // Empty for the missing file, which there is nothing to read from, and for the empty one. For
    // those two the folder listing above is the check.
    if (!bytes.empty()) {
      EXPECT_TRUE(ReadBytes(file) == bytes);
    }
  }
}

}  // namespace
