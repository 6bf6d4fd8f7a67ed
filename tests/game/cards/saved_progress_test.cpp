// The saved progress as outside input: out-of-bounds stage numbers and card counts, lists of the
// wrong length, and a save the game cannot read or write. The real game scene starts on each and
// must play on, show the player when progress cannot be saved, and never write starting values
// over progress that is still on the disk.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/card_credit.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"
#include "game/cards/saved_bounds.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/shell/game_services.h"
#include "game/shell/save_notice.h"
#include "game/stage/game_manager.h"
#include "game/stage/stage_text.h"
#include "platform/save/fault_vfs.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

using game::CardDB;
using game::CardManager;
using game::GameManager;
namespace keys = game::save_keys;
namespace bounds = game::saved_bounds;
namespace fault_vfs = platform::fault_vfs;

// The scene data is loaded once, on the first call, in a throwaway world. Later calls return the
// same shared, const track and card data, so each game starts on equal content and no test can
// alter another's.
game::content::GameSceneAssets Assets() {
  static const game::content::GameSceneAssets assets = [] {
    testing_support::HeadlessWorld w;
    game::content::RegisterStageTemplates(w.world());
    auto tracks = game::TrackDatabase::Load(game::content::AssetPath("tracks.json"), w->resources);
    EXPECT_TRUE(tracks.database) << tracks.error;
    auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    EXPECT_TRUE(design.data) << design.error;
    return game::content::GameSceneAssets{
        std::make_shared<const game::TrackDatabase>(*tracks.database),
        std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data))};
  }();
  return assets;
}

// The basic card list exactly as the design gives it, taken from a bare card manager with no save
// attached. It is returned by value, so a test may edit its copy without touching the cached one.
std::vector<CardDB> DesignBasic() {
  static const std::vector<CardDB> basic = [] {
    testing_support::HeadlessWorld w;
    CardManager* cards = w->CreateGameObject("Cards")->AddComponent<CardManager>();
    Assets().cards->ApplyTo(*cards);
    return cards->cardDBs;
  }();
  return basic;
}

// Opens the save at `file`, then starts the game scene on it.
class SavedProgressGame {
 public:
  // Only opens the store; the scene waits for Start(), which leaves a test room to write bad
  // values or arm a fault in between.
  explicit SavedProgressGame(const std::filesystem::path& file, platform::SaveStoreOptions options = {}) {
    auto opened = platform::SaveStore::Open(file, options);
    // EXPECT, because ASSERT cannot return from a constructor. After a failed open `store` stays
    // null, so tests check it before going on.
    EXPECT_TRUE(opened) << opened.error;
    if (opened) store = std::make_shared<platform::SaveStore>(std::move(*opened.store));
  }

  // The save must be attached before LoadScene, because the starting scene takes its stage and
  // cards from it.
  void Start() {
    game::GameServices::Attach(w.world()).set_save(store);
    const auto assets = Assets();
    // Captures the assets by value, so the shared data lives as long as the registered builder.
    w->sceneManager.Register(
        {"GameScene", 1, [assets](engine::World& world) { game::content::BuildGameScene(world, assets); }, nullptr});
    // A bare scene under the trading scene's name, enough for a Continue() that leads there.
    w->sceneManager.Register({"TradeScene", 2, [](engine::World& world) { world.CreateGameObject("Table"); }, nullptr});
    w->sceneManager.LoadScene("GameScene");
    w.StepFrames(3);
  }

  // A box that was never created counts as not shown, and so does one hidden by an inactive
  // parent.
  bool NoticeShown() {
    engine::GameObject* box = w->Find("SaveNotice");
    return box != nullptr && box->activeInHierarchy();
  }
  // Gives an empty string when the scene has no stage text or it has no text component, so a
  // comparison fails instead of crashing.
  std::string StageLabel() {
    auto* text = w->FindObjectOfType<game::StageText>();
    return text && text->txt.get() ? text->txt->text() : std::string();
  }

  testing_support::HeadlessWorld w;
  std::shared_ptr<platform::SaveStore> store;
};

// --- out-of-bounds values ----------------------------------------------------------------------

struct BadValueCase {
  const char* name;
  // Runs on the open store before the scene starts; `check` runs once the scene has started on
  // those values.
  std::function<void(platform::SaveStore&)> write;
  std::function<void(SavedProgressGame&)> check;
};

// Replaces the whole count list of one record, so it can also give it a wrong length. `record`
// must be below the list's size, as the index is not checked.
std::vector<CardDB> WithAmounts(std::vector<CardDB> list, std::size_t record, std::vector<int> amounts) {
  list[record].currentCardAmount = std::move(amounts);
  return list;
}

TEST(SavedProgress, OutOfBoundsValuesAreRepairedAndReported) {
  const std::vector<CardDB> design = DesignBasic();
  // The cases below index records 0 to 2 and take the first three, so a shorter design must stop
  // the test here.
  ASSERT_EQ(design.size(), 10u);
  const BadValueCase cases[] = {
      {"negative StageNum",
       [](platform::SaveStore& s) { s.Save(keys::kStageNum, -4); },
       [](SavedProgressGame& g) {
         // -4 is raised to 0. The label counts from one, so stage 0 reads "Stage 1".
         EXPECT_EQ(GameManager::Instance()->StageNum, 0);
         EXPECT_EQ(g.StageLabel(), "Stage 1");
       }},
      {"StageNum INT_MAX",
       [](platform::SaveStore& s) { s.Save(keys::kStageNum, INT_MAX); },
       [](SavedProgressGame& g) {
         // The clamp also keeps the label's "+ 1" in range: INT_MAX + 1 would overflow.
         EXPECT_EQ(GameManager::Instance()->StageNum, bounds::kMaxStageNum);
         EXPECT_EQ(g.StageLabel(), fmt::format("Stage {}", bounds::kMaxStageNum + 1));
       }},
      {"negative TmpStageNum drops the replay",
       [](platform::SaveStore& s) {
         // Stage 6 is valid and -2 is not a replay, so the game must start on 6 and not on a
         // repaired replay number.
         s.Save(keys::kStageNum, 6);
         s.Save(keys::kTmpStageNum, -2);
       },
       [](SavedProgressGame&) { EXPECT_EQ(GameManager::Instance()->StageNum, 6); }},
      {"counts outside 0..1,000,000",
       [&](platform::SaveStore& s) {
         s.Save(keys::kStageNum, 0);
         // Each count is clamped by itself: INT_MAX drops to the limit, -3 rises to 0, and the
         // valid 2 and 1 stay.
         s.Save(keys::kCardDB, WithAmounts(design, 0, {INT_MAX, -3, 2, 1}));
       },
       [](SavedProgressGame&) {
         EXPECT_EQ(CardManager::Instance()->cardDBs[0].currentCardAmount,
                   (std::vector<int>{bounds::kMaxCardCount, 0, 2, 1}));
       }},
      {"a short count list is filled from the design",
       [&](platform::SaveStore& s) {
         s.Save(keys::kStageNum, 0);
         s.Save(keys::kCardDB, WithAmounts(design, 1, {4}));
       },
       [&](SavedProgressGame&) {
         // The one saved count, 4, keeps its place at level 0; the levels it lacks take the
         // design's counts.
         std::vector<int> expected = design[1].currentCardAmount;
         expected[0] = 4;
         EXPECT_EQ(CardManager::Instance()->cardDBs[1].currentCardAmount, expected);
       }},
      {"a long count list is cut to the design",
       [&](platform::SaveStore& s) {
         s.Save(keys::kStageNum, 0);
         s.Save(keys::kCardDB, WithAmounts(design, 2, {1, 2, 3, 4, 5, 6, 7}));
       },
       [](SavedProgressGame&) {
         // Seven saved counts against four designed levels: the first four survive and 5, 6, 7 are
         // dropped.
         EXPECT_EQ(CardManager::Instance()->cardDBs[2].currentCardAmount, (std::vector<int>{1, 2, 3, 4}));
       }},
      {"missing girls are added from the design",
       [&](platform::SaveStore& s) {
         s.Save(keys::kStageNum, 0);
         s.Save(keys::kCardDB, std::vector<CardDB>(design.begin(), design.begin() + 3));
       },
       [&](SavedProgressGame&) { EXPECT_EQ(CardManager::Instance()->cardDBs, design); }},
      {"more records than girls cannot be matched: kept aside",
       [&](platform::SaveStore& s) {
         s.Save(keys::kStageNum, 0);
         // The nines make the first record differ from the design, so a result equal to the design
         // proves that nothing was taken from the eleven-record list.
         std::vector<CardDB> longer = WithAmounts(design, 0, {9, 9, 9, 9});
         longer.push_back(design[0]);
         s.Save(keys::kCardDB, longer);
       },
       [&](SavedProgressGame& g) {
         EXPECT_EQ(CardManager::Instance()->cardDBs, design);
         bool kept = false;
         // rfind with position 0 is a prefix test; what follows "CardDB.damaged-" in the key is
         // left open.
         for (const auto& info : g.store->Keys()) kept |= info.key.rfind("CardDB.damaged-", 0) == 0;
         EXPECT_TRUE(kept) << "the unrepairable list is kept under a .damaged key";
       }},
  };
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    save_test::ScratchDir dir;
    // Declared before the game, so the game and its store are destroyed before the folder they
    // use.
    SavedProgressGame game(dir / "save.db");
    ASSERT_NE(game.store, nullptr);
    c.write(*game.store);
    game.Start();
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(CardManager::Instance(), nullptr);
    c.check(game);
    EXPECT_FALSE(game.NoticeShown()) << "saving still works";
    // The cases are reported in different words depending on the repair, so one of the three
    // phrases is enough.
    EXPECT_TRUE(game.w.log().ContainsFragment("is outside 0..") || game.w.log().ContainsFragment("was repaired") ||
                game.w.log().ContainsFragment("is damaged"))
        << "the repair is reported";
  }
}

TEST(SavedProgress, ACountAtTheLimitStaysThereWhenCredited) {
  // One copy goes to each of levels 0 to 2: the full count stays, INT_MAX - 1 comes down to the
  // limit, 0 becomes 1, and level 3 is untouched.
  CardDB record{0, {1, 2, 3, 5}, {bounds::kMaxCardCount, INT_MAX - 1, 0, 0}};
  engine::LogCapture log;
  game::AddCopies(record, keys::kCardDB, 0, 2);
  EXPECT_EQ(record.currentCardAmount, (std::vector<int>{bounds::kMaxCardCount, bounds::kMaxCardCount, 1, 0}));
  EXPECT_TRUE(log.ContainsFragment("the most it can count"));
}

// --- a save that cannot be read or written -------------------------------------------------------

// Progress saved by an earlier game: stage 30 and a first girl with copies of every level.
void WriteProgress(const std::filesystem::path& file) {
  // Opened with the default options, not through the fault layer, and closed at the end of this
  // function, so the progress is on disk before the test opens its own store.
  auto opened = platform::SaveStore::Open(file);
  ASSERT_TRUE(opened) << opened.error;
  opened.store->Save(keys::kStageNum, 30);
  opened.store->Save(keys::kIsTradeUI, 1);
  opened.store->Save(keys::kCardDB, WithAmounts(DesignBasic(), 0, {5, 4, 3, 2}));
}

// Reads the file through a fresh store, so it sees what reached the disk and not what the game
// holds in memory. Callers close their own store first.
void ExpectProgressOnDisk(const std::filesystem::path& file) {
  auto opened = platform::SaveStore::Open(file);
  ASSERT_TRUE(opened) << opened.error;
  // The fallback of -1 tells a lost key apart from the saved 30.
  EXPECT_EQ(opened.store->LoadOr(keys::kStageNum, -1), 30);
  auto cards = opened.store->Load<std::vector<CardDB>>(keys::kCardDB);
  ASSERT_TRUE(cards) << cards.error();
  EXPECT_EQ(cards.value()[0].currentCardAmount, (std::vector<int>{5, 4, 3, 2}));
}

class UnsavableProgress : public ::testing::Test {
 protected:
  // The fault layer must be registered before a store is opened by its name.
  UnsavableProgress() { fault_vfs::Register(); }
  static platform::SaveStoreOptions ThroughFaults() {
    platform::SaveStoreOptions options;
    options.vfs = fault_vfs::kName;
    return options;
  }
  // Also runs after a failed ASSERT, so an armed fault cannot leak into the next test.
  ~UnsavableProgress() override { fault_vfs::Clear(); }
  save_test::ScratchDir dir_;
};

TEST_F(UnsavableProgress, AReadOnlyFolderPlaysTheSavedStageWithTheNotice) {
  const auto file = dir_ / "save.db";
  WriteProgress(file);
  // Set only after the progress is written, which needs a writable folder.
  fault_vfs::SetReadOnly(true);
  SavedProgressGame game(file, ThroughFaults());
  ASSERT_NE(game.store, nullptr);
  game.Start();
  EXPECT_EQ(GameManager::Instance()->StageNum, 30);
  EXPECT_EQ(CardManager::Instance()->cardDBs[0].currentCardAmount, (std::vector<int>{5, 4, 3, 2}));
  EXPECT_TRUE(game.NoticeShown());
  // Ending the stage makes the game try to save, which must leave the file as it was.
  GameManager::Instance()->Continue();
  game.w.StepFrames(3);
  game.store->Close();
  fault_vfs::SetReadOnly(false);
  ExpectProgressOnDisk(file);
}

TEST_F(UnsavableProgress, AFailedReadNeverLeadsToStartingCardsOverTheSavedOnes) {
  const auto file = dir_ / "save.db";
  WriteProgress(file);
  SavedProgressGame game(file, ThroughFaults());
  ASSERT_NE(game.store, nullptr);
  {
    // A change by another connection makes the store read its pages again, through the fault.
    save_test::RawDb raw(file);
    raw.Put("Other", "int", std::int64_t{1});
  }
  // Armed after the store has opened, so it is the scene's own reads that fail.
  fault_vfs::Arm({fault_vfs::Call::Read, fault_vfs::kAnyFile, 0, -1, SQLITE_IOERR_READ, false});
  game.Start();
  // Lifted before Continue(), so the disk accepts writes again. If the old progress survives, it
  // is because the game held its saves back, not because the fault stopped them.
  fault_vfs::Clear();
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_TRUE(game.NoticeShown());
  // The stage ends and everything is saved again: none of it may reach the disk.
  GameManager::Instance()->Continue();
  game.w.StepFrames(3);
  game.store->Close();
  ExpectProgressOnDisk(file);
}

TEST_F(UnsavableProgress, AFullDiskShowsTheNoticeUntilASaveWorksAgain) {
  const auto file = dir_ / "save.db";
  WriteProgress(file);
  SavedProgressGame game(file, ThroughFaults());
  ASSERT_NE(game.store, nullptr);
  game.Start();
  EXPECT_FALSE(game.NoticeShown());
  // Only writes fail here; the scene has already started normally, with the notice hidden.
  fault_vfs::Arm({fault_vfs::Call::Write, fault_vfs::kAnyFile, 0, -1, SQLITE_FULL, false});
  CardManager::Instance()->SaveAllCardDBs();
  game.w.StepFrame();
  EXPECT_TRUE(game.NoticeShown());
  fault_vfs::Clear();
  // The same call now succeeds, and that alone must take the notice down, without a restart.
  CardManager::Instance()->SaveAllCardDBs();
  game.w.StepFrame();
  EXPECT_FALSE(game.NoticeShown());
}

}  // namespace
