// The card manager's start-up: first-start saves, loading, the data check one frame later, damaged
// saved values and the single-instance rule.
#include "game/cards/card_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/save_keys.h"
#include "game/shell/game_services.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace game {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in CardDB's own
// namespace. A failed comparison then reads like {level 0, power [1,2,3,5], amount [1,0,0,0]}
// instead of a dump of bytes. The doubled braces in the format string print as single ones.
void PrintTo(const CardDB& r, std::ostream* os) {
  *os << fmt::format("{{level {}, power [{}], amount [{}]}}", r.currentCardLevel, fmt::join(r.currentCardPower, ","),
                     fmt::join(r.currentCardAmount, ","));
}

}  // namespace game

namespace {

using game::CardDB;
using game::CardManager;
using game::OpponentCardDB;
namespace keys = game::save_keys;

// A record type that shares a field name with CardDB but not its type: saving it under "CardDB"
// leaves a value that does not decode as a card list.
struct WrongCard {
  // This text turns up again in the raw JSON that the damage test expects, so the two have to
  // change together.
  std::string currentCardPower = "lots";
};

}  // namespace

// A specialization can't be declared inside the unnamed namespace, so that namespace is closed
// before it and reopened after it.
template <>
struct platform::RecordFields<WrongCard> {
  static constexpr auto fields = std::make_tuple(Field("currentCardPower", &WrongCard::currentCardPower));
};

namespace {

// The side lists start with four powers and four counts per record, one entry short of what the
// data check wants. That makes a first start exercise the repair as well as the save.
struct DesignLists {
  std::vector<CardDB> basic{{0, {1, 2, 3, 5}, {1, 0, 0, 0}}, {0, {1, 2, 4, 6}, {0, 0, 0, 0}}};
  std::vector<CardDB> angel{{0, {1, 2, 4, 6}, {0, 0, 0, 0}}, {0, {2, 3, 4, 7}, {0, 0, 0, 0}}};
  std::vector<CardDB> devil{{0, {1, 3, 4, 7}, {0, 0, 0, 0}}, {0, {2, 2, 5, 8}, {0, 0, 0, 0}}};
  std::vector<OpponentCardDB> opponent{{{3, 5, 7, 10}, {0, 0, 0, 0}}};
};

// Gives the record as the data check should leave it: power 30 and a count of 0 appended.
// {1,2,4,6} with {0,0,0,0} becomes {1,2,4,6,30} with {0,0,0,0,0}. The parameter is a copy, so the
// design lists used for comparison stay as they were.
CardDB WithActualImage(CardDB record) {
  record.currentCardPower.push_back(30);
  record.currentCardAmount.push_back(0);
  return record;
}

// GoogleTest builds a new fixture for each test, so saved keys and live managers don't carry over.
// The constructor attaches the store before a test can create a manager, because the manager's
// start-up already reads and writes it.
class CardManagerTest : public ::testing::Test {
 protected:
  CardManagerTest() {
    auto opened = platform::SaveStore::Open(dir_ / "save.db");
    EXPECT_TRUE(opened.store.has_value()) << opened.error;
    store_ = std::make_shared<platform::SaveStore>(std::move(*opened.store));
    game::GameServices::Attach(world_.world()).set_save(store_);
  }

  // A manager whose design lists are set before its start-up, as a scene build does.
  CardManager* CreateManager(const DesignLists& design = {}) {
    // Start-up is held back until this scope ends, which leaves time to fill the lists. The scope
    // closes as the function returns, so the caller gets a manager that has already loaded or
    // saved its lists but has not yet run the data check.
    engine::World::BuildScope scope(world_.world());
    auto* manager = world_->CreateGameObject("Cards")->AddComponent<CardManager>();
    manager->cardDBs = design.basic;
    manager->cardDBs_Angel = design.angel;
    manager->cardDBs_Devil = design.devil;
    manager->opponentCardDBs = design.opponent;
    return manager;
  }

  // Reads back through the store's own decoding, so a value that can't be decoded as R fails the
  // test. The check is an EXPECT because the ASSERT macros can't be used in a function that
  // returns a value.
  template <class R>
  std::vector<R> Stored(std::string_view key) {
    auto loaded = store_->Load<std::vector<R>>(key);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.value();
  }

  // The undecoded text, for tests that must notice a rewrite even where the decoded lists would
  // compare equal.
  std::string Raw(std::string_view key) { return store_->LoadRawText(key).value(); }

  // Members are destroyed in reverse order, so the directory outlives both the store handle and
  // the world that shares the store.
  save_test::ScratchDir dir_;
  testing_support::HeadlessWorld world_;
  std::shared_ptr<platform::SaveStore> store_;
  DesignLists design_;
};

TEST_F(CardManagerTest, FirstStartSavesTheDesignListsAndRepairsTheSideListsOneFrameLater) {
  CardManager* manager = CreateManager();

  EXPECT_EQ(CardManager::Instance(), manager);
  EXPECT_EQ(world_->application.targetFrameRate, 60);
  // No frame has run yet, so these four checks see only what start-up saved: the design lists with
  // the side records still at four entries.
  EXPECT_EQ(Stored<CardDB>(keys::kCardDB), design_.basic);
  EXPECT_EQ(Stored<OpponentCardDB>(keys::kOpponentCardDB), design_.opponent);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsAngel), design_.angel);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsDevil), design_.devil);

  world_.StepFrame();

  const std::vector<CardDB> angel{WithActualImage(design_.angel[0]), WithActualImage(design_.angel[1])};
  const std::vector<CardDB> devil{WithActualImage(design_.devil[0]), WithActualImage(design_.devil[1])};
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsAngel), angel);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsDevil), devil);
  EXPECT_EQ(manager->cardDBs_Angel, angel);
  EXPECT_EQ(manager->cardDBs_Devil, devil);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDB), design_.basic) << "the basic list is not part of the check";
  // The four lists are stored with the types the key table gives them.
  std::map<std::string, std::string> stored;
  // The loop passes over table keys that were not saved, so the count of four keeps it from
  // passing with too few keys or an extra one. The Stored calls above settle which four they are.
  for (const platform::KeyInfo& info : store_->Keys()) stored[info.key] = info.type;
  EXPECT_EQ(stored.size(), 4u);
  for (const auto& [key, type] : keys::kAll) {
    if (auto it = stored.find(std::string(key)); it != stored.end()) {
      EXPECT_EQ(it->second, type) << key;
    }
  }
}

TEST_F(CardManagerTest, TheDataCheckGoesByTheFirstRecordOfEachSideList) {
  // Angel: the first record already has five counts, so the four-count record after it stays as
  // it is. Devil: a record with three powers and four counts gains exactly one entry in each.
  ASSERT_TRUE(store_->Save(keys::kCardDB, design_.basic));
  // Only the first record is looked at, and it has five counts. The short second record therefore
  // has to come through unchanged.
  const std::vector<CardDB> angel{{0, {1, 2, 4, 6, 30}, {1, 0, 0, 0, 0}}, {0, {2, 3, 4, 7}, {0, 1, 0, 0}}};
  const std::vector<CardDB> devil{{0, {1, 3, 4}, {0, 2, 0, 0}}, {0, {2, 2, 5, 8, 30}, {0, 0, 0, 0}}};
  ASSERT_TRUE(store_->Save(keys::kCardDBsAngel, angel));
  ASSERT_TRUE(store_->Save(keys::kCardDBsDevil, devil));
  // Start-up has already copied both lists into memory when the markers are written, so the
  // markers never reach the manager. They only show whether the check writes a key.
  CardManager* manager = CreateManager();
  // Anything the check saves would replace these markers.
  const std::vector<CardDB> marker{{4, {}, {}}};
  ASSERT_TRUE(store_->Save(keys::kCardDBsAngel, marker));
  ASSERT_TRUE(store_->Save(keys::kCardDBsDevil, marker));

  world_.StepFrame();

  EXPECT_EQ(manager->cardDBs_Angel, angel);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsAngel), marker) << "the angel list must not be saved";
  // One missing entry is added, and lists are not filled up to five. {1,3,4} becomes {1,3,4,30},
  // with four powers, while its four counts become five. The second record already has five
  // powers, so only its counts grow.
  const std::vector<CardDB> repaired{{0, {1, 3, 4, 30}, {0, 2, 0, 0, 0}}, {0, {2, 2, 5, 8, 30}, {0, 0, 0, 0, 0}}};
  EXPECT_EQ(manager->cardDBs_Devil, repaired);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsDevil), repaired);
}

TEST_F(CardManagerTest, AnEmptySideListIsLeftAlone) {
  DesignLists design;
  // With no first record to go by, the check must neither repair nor save this list. The marker,
  // written after start-up, would be overwritten if it did.
  design.devil.clear();
  CardManager* manager = CreateManager(design);
  const std::vector<CardDB> marker{{4, {}, {}}};
  ASSERT_TRUE(store_->Save(keys::kCardDBsDevil, marker));

  world_.StepFrame();

  EXPECT_TRUE(manager->cardDBs_Devil.empty());
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsDevil), marker);
}

TEST_F(CardManagerTest, LoadsASaveWrittenByThisBuild) {
  // The counts differ from the design lists, so a manager that ignored the save and kept its
  // design values would fail below. The side records already have five entries, which leaves the
  // check nothing to repair.
  const std::vector<CardDB> basic{{3, {1, 2, 3, 5}, {4, 2, 1, 0}}, {0, {1, 2, 4, 6}, {1, 0, 0, 0}}};
  const std::vector<CardDB> angel{{0, {1, 2, 4, 6, 30}, {2, 1, 1, 0, 1}}, {0, {2, 3, 4, 7, 30}, {0, 0, 0, 0, 0}}};
  const std::vector<CardDB> devil{{0, {1, 3, 4, 7, 30}, {1, 1, 0, 0, 0}}, {0, {2, 2, 5, 8, 30}, {0, 0, 0, 0, 0}}};
  const std::vector<OpponentCardDB> opponent{{{3, 5, 7, 10}, {0, 1, 0, 2}}};
  ASSERT_TRUE(store_->Save(keys::kCardDB, basic));
  ASSERT_TRUE(store_->Save(keys::kOpponentCardDB, opponent));
  ASSERT_TRUE(store_->Save(keys::kCardDBsAngel, angel));
  ASSERT_TRUE(store_->Save(keys::kCardDBsDevil, devil));

  CardManager* manager = CreateManager();
  world_.StepFrame();

  EXPECT_EQ(manager->cardDBs, basic);
  EXPECT_EQ(manager->opponentCardDBs, opponent);
  EXPECT_EQ(manager->cardDBs_Angel, angel);
  EXPECT_EQ(manager->cardDBs_Devil, devil);
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsAngel), angel);
}

TEST_F(CardManagerTest, LoadsAnOlderSaveWithFourSideLevelsAndRepairsIt) {
  const std::vector<CardDB> basic{{0, {1, 2, 3, 5}, {2, 1, 0, 0}}, {0, {1, 2, 4, 6}, {0, 0, 0, 0}}};
  const std::vector<CardDB> angel{{0, {1, 2, 4, 6}, {2, 1, 0, 1}}, {0, {2, 3, 4, 7}, {0, 0, 0, 0}}};
  const std::vector<CardDB> devil{{0, {1, 3, 4, 7}, {0, 0, 3, 0}}, {0, {2, 2, 5, 8}, {1, 0, 0, 0}}};
  ASSERT_TRUE(store_->Save(keys::kCardDB, basic));
  ASSERT_TRUE(store_->Save(keys::kCardDBsAngel, angel));
  ASSERT_TRUE(store_->Save(keys::kCardDBsDevil, devil));
  // That build had no special lines yet: the key is created from the design list.

  CardManager* manager = CreateManager();
  // Read before the frame runs, because creating a missing key belongs to start-up and not to the
  // later check.
  EXPECT_EQ(Stored<OpponentCardDB>(keys::kOpponentCardDB), design_.opponent);
  world_.StepFrame();

  EXPECT_EQ(manager->cardDBs, basic);
  // The repair must not cost the player any cards. The new count goes on the end, so {2,1,0,1}
  // becomes {2,1,0,1,0} and the earlier entries keep their positions.
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsAngel),
            (std::vector<CardDB>{{0, {1, 2, 4, 6, 30}, {2, 1, 0, 1, 0}}, {0, {2, 3, 4, 7, 30}, {0, 0, 0, 0, 0}}}));
  EXPECT_EQ(Stored<CardDB>(keys::kCardDBsDevil),
            (std::vector<CardDB>{{0, {1, 3, 4, 7, 30}, {0, 0, 3, 0, 0}}, {0, {2, 2, 5, 8, 30}, {1, 0, 0, 0, 0}}}));
}

TEST_F(CardManagerTest, ADamagedCardDBIsKeptAsideAndTheDesignListUsed) {
  struct Damage {
    const char* what;
    std::function<void(platform::SaveStore&, const std::filesystem::path&)> write;
    std::string raw;  // what the file holds under "CardDB" afterwards
  };
  const std::vector<Damage> damages{
      {"not JSON",
       [](platform::SaveStore&, const std::filesystem::path& file) {
         // Written straight to the database file, since Save encodes whole values and could not
         // leave an array that is cut off in the middle.
         save_test::RawDb(file).Put("CardDB", "records", std::string("[{\"currentCardLevel\":1,"));
       },
       "[{\"currentCardLevel\":1,"},
      {"a field of the wrong type",
       [](platform::SaveStore& store, const std::filesystem::path&) {
         // The value is valid JSON, a list of records with a familiar field name. Only decoding
         // the field fails, because it holds text where CardDB has a list of numbers.
         store.Save("CardDB", std::vector<WrongCard>{WrongCard{}});
       },
       "[{\"currentCardPower\":\"lots\"}]"},
      {"another stored type", [](platform::SaveStore& store, const std::filesystem::path&) { store.Save("CardDB", 7); },
       "7"},
  };
  // These side lists are complete, so the data check has no reason to save them, and the raw
  // comparisons further down can demand unchanged text.
  const std::vector<CardDB> angel{{0, {1, 2, 4, 6, 30}, {2, 1, 1, 0, 1}}, {0, {2, 3, 4, 7, 30}, {0, 0, 0, 0, 0}}};
  const std::vector<CardDB> devil{{0, {1, 3, 4, 7, 30}, {1, 1, 0, 0, 0}}, {0, {2, 2, 5, 8, 30}, {0, 0, 0, 0, 0}}};
  const std::vector<OpponentCardDB> opponent{{{3, 5, 7, 10}, {0, 1, 0, 2}}};

  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // All cases share one store. Without this, the copy set aside in the previous round would
    // still be there and the count of set-aside keys would be two.
    for (const platform::KeyInfo& info : store_->Keys()) store_->DeleteKey(info.key);
    ASSERT_TRUE(store_->Save(keys::kCardDBsAngel, angel));
    ASSERT_TRUE(store_->Save(keys::kCardDBsDevil, devil));
    ASSERT_TRUE(store_->Save(keys::kOpponentCardDB, opponent));
    ASSERT_TRUE(store_->Save(keys::kStageNum, 6));
    damage.write(*store_, store_->File());
    // Taken after the damage and before the manager starts, so a difference later can only come
    // from handling the damaged key.
    const std::string angelRaw = Raw(keys::kCardDBsAngel);
    const std::string devilRaw = Raw(keys::kCardDBsDevil);
    const std::string opponentRaw = Raw(keys::kOpponentCardDB);
    // Messages from an earlier round would otherwise satisfy the log checks of this one.
    world_.log().Clear();

    CardManager* manager = CreateManager();
    world_.StepFrame();

    EXPECT_TRUE(world_.log().ContainsFragment("CardManager: the saved \"CardDB\" is damaged"));
    std::vector<platform::KeyInfo> aside;
    for (const platform::KeyInfo& info : store_->Keys())
      if (info.key.rfind("CardDB.damaged-", 0) == 0) aside.push_back(info);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].type, "string");
    // The copy is stored as a plain string, so even text that is not valid JSON can be read back
    // exactly as it was.
    EXPECT_EQ(store_->Load<std::string>(aside[0].key).value(), damage.raw);
    EXPECT_TRUE(world_.log().ContainsFragment(aside[0].key)) << "the log says where the value went";
    EXPECT_EQ(manager->cardDBs, design_.basic);
    EXPECT_EQ(Stored<CardDB>(keys::kCardDB), design_.basic);
    EXPECT_EQ(manager->cardDBs_Angel, angel);
    EXPECT_EQ(Raw(keys::kCardDBsAngel), angelRaw);
    EXPECT_EQ(Raw(keys::kCardDBsDevil), devilRaw);
    EXPECT_EQ(Raw(keys::kOpponentCardDB), opponentRaw);
    EXPECT_EQ(store_->Load<int>(keys::kStageNum).value(), 6);

    // While this manager lives, the next round's manager would count as a second one and remove
    // itself.
    world_->DestroyImmediate(&manager->gameObject());
  }
}

TEST_F(CardManagerTest, ASecondManagerRemovesItsOwnObject) {
  CardManager* first = CreateManager();
  CardManager* second = CreateManager();
  // The raw pointer dangles once the second manager is gone. The Ref turns false instead, so it is
  // the one to ask after the frame.
  engine::Ref<CardManager> secondRef(second);

  world_.StepFrame();

  EXPECT_EQ(CardManager::Instance(), first);
  EXPECT_FALSE(secondRef);
  // Destroying the surviving manager has to clear the instance as well, or later callers would get
  // a pointer to a dead object.
  world_->DestroyImmediate(&first->gameObject());
  EXPECT_EQ(CardManager::Instance(), nullptr);
}

// A plain TEST, because the fixture would attach a store. The data check must still repair the
// list in memory without one.
TEST(CardManagerWithoutStore, KeepsProgressInMemoryAndSaysSoOnce) {
  testing_support::HeadlessWorld world;
  CardManager* manager;
  {
    engine::World::BuildScope scope(world.world());
    manager = world->CreateGameObject("Cards")->AddComponent<CardManager>();
    manager->cardDBs_Angel = DesignLists{}.angel;
  }
  world.StepFrame();

  EXPECT_EQ(world.log().Count("CardManager: no save store; card progress is kept in memory only"), 1);
  EXPECT_EQ(manager->cardDBs_Angel[0], WithActualImage(DesignLists{}.angel[0]));
  // A save without a store reports false, and this further attempt must not log the message again.
  EXPECT_FALSE(manager->SaveAllCardDBs());
  EXPECT_EQ(world.log().Count("CardManager: no save store; card progress is kept in memory only"), 1);
}

}  // namespace
