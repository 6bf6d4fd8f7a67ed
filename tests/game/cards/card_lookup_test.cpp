// Card picture lookups: which picture each lookup picks, how girl numbers wrap, and what happens
// to an index outside its list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/card_manager.h"
#include "game/cards/missing_card_texture.h"
#include "tests/support/headless_world.h"

namespace {

using game::CardData;
using game::CardManager;
using game::GirlTextures;

// The pixels don't matter: tests tell pictures apart by name alone.
engine::TexturePtr Named(const std::string& name) { return std::make_shared<engine::Texture2D>(1, 1, name); }

// `girls` girls, each with pictures "<family>/<girl>/<picture>".
std::shared_ptr<CardData> Family(const std::string& family, int girls, int pictures) {
  // The name holds the girl and picture index, so an expected string such as "angel/2/1" shows
  // exactly which slot a lookup read.
  auto data = std::make_shared<CardData>();
  for (int g = 0; g < girls; ++g) {
    GirlTextures t;
    for (int p = 0; p < pictures; ++p) t.levelCardTexs.push_back(Named(fmt::format("{}/{}/{}", family, g, p)));
    data->textures.push_back(std::move(t));
  }
  return data;
}

class CardLookupTest : public ::testing::Test {
 protected:
  CardLookupTest() {
    // The scope stays open until the constructor ends, so the manager is added and all its lists
    // are filled inside it.
    engine::World::BuildScope scope(world_.world());
    m_ = world_->CreateGameObject("Cards")->AddComponent<CardManager>();
    // One picture per girl here against four in the other two families: combined level 0 is the
    // only one that reads the basic family.
    m_->basicData = Family("basic", 5, 1);
    m_->angelData = Family("angel", 5, 4);
    m_->devilData = Family("devil", 5, 4);
    for (int i = 0; i < 5; ++i) {
      m_->cardDBs.push_back({0, {1, 2, 3, 5}, {0, 0, 0, 0}});
      GirlTextures t;
      for (int level = 0; level < 4; ++level) t.levelCardTexs.push_back(Named(fmt::format("line/{}/{}", i, level)));
      m_->girlTextures.push_back(std::move(t));
    }
    for (int i = 0; i < 3; ++i) {
      m_->opponentCardDBs.push_back({{3, 5, 7, 10}, {0, 0, 0, 0}});
      game::SpecialGirlTextures t;
      for (int level = 0; level < 4; ++level) t.levelCardTexs.push_back(Named(fmt::format("special/{}/{}", i, level)));
      m_->specialGirlTextures.push_back(std::move(t));
    }
  }

  // A null picture gives a readable mismatch instead of a crash in the test.
  static std::string NameOf(const engine::TexturePtr& t) { return t ? t->name() : "(null)"; }

  testing_support::HeadlessWorld world_;
  CardManager* m_ = nullptr;
};

// The plain lookup maps level 0 to basic, 1 to 3 to angel pictures 0 to 2, and 4 to 6 to devil
// pictures 0 to 2. The EX lookup has four per family: 1 to 4 angel, 5 to 8 devil. ActualImg takes
// picture 3 of the angel family for true and of the devil family for false. Girls wrap by
// remainder: 7 of 5 is girl 2, 13 is girl 3.
TEST_F(CardLookupTest, FamilyLookupsMapCombinedLevelsAndWrapTheGirl) {
  struct Case {
    // One function type for all three lookups, so their rows can share a table.
    std::function<engine::TexturePtr(const CardManager&)> lookup;
    const char* expected;
  };
  const std::vector<Case> cases{
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(7, 0); }, "basic/2/0"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(7, 1); }, "angel/2/0"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(7, 2); }, "angel/2/1"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(7, 3); }, "angel/2/2"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(7, 4); }, "devil/2/0"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(7, 6); }, "devil/2/2"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(4, 5); }, "devil/4/1"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil_EX(3, 0); }, "basic/3/0"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil_EX(3, 1); }, "angel/3/0"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil_EX(3, 4); }, "angel/3/3"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil_EX(3, 5); }, "devil/3/0"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil_EX(13, 8); }, "devil/3/3"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_ActualImg(6, true); }, "angel/1/3"},
      {[](const CardManager& m) { return m.CollectionSearchSprite_ActualImg(10, false); }, "devil/0/3"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(NameOf(cases[i].lookup(*m_)), cases[i].expected) << "case " << i;
  }

  // Each family wraps by its own count.
  m_->basicData = Family("basic", 3, 1);
  // 7 wraps to 1 among three basic girls, while the angel family still has five and gives 2.
  EXPECT_EQ(NameOf(m_->CollectionSearchSprite_AngelDevil(7, 0)), "basic/1/0");
  EXPECT_EQ(NameOf(m_->CollectionSearchSprite_AngelDevil(7, 2)), "angel/2/1");
}

TEST_F(CardLookupTest, LineLookupsPickTheHighestOwnedLevelWithoutWrapping) {
  struct Owned {
    std::vector<int> counts;
    const char* expected;
  };
  // The highest level with a count above zero wins, so {2, 0, 1, 0} shows level 2. With no cards
  // the line shows level 0. The count in the last slot does not choose a picture: nine there alone
  // still shows level 0.
  for (const Owned& c : std::vector<Owned>{{{2, 0, 1, 0}, "line/4/2"}, {{0, 3, 0, 0}, "line/4/1"},
                                           {{0, 0, 0, 0}, "line/4/0"}, {{0, 0, 0, 9}, "line/4/0"}}) {
    m_->cardDBs[4].currentCardAmount = c.counts;
    EXPECT_EQ(NameOf(m_->SearchSprite(4)), c.expected);
  }
  // The result lookup has only two outcomes here: stored level 3 shows picture 3, and each of
  // these other levels shows picture 2, even 4, which has no picture of its own.
  for (int level : {0, 1, 2, 4}) {
    m_->cardDBs[1].currentCardLevel = level;
    EXPECT_EQ(NameOf(m_->SearchSprite_Result(1)), "line/1/2") << "stored level " << level;
  }
  m_->cardDBs[1].currentCardLevel = 3;
  EXPECT_EQ(NameOf(m_->SearchSprite_Result(1)), "line/1/3");

  // Overall line 12 with 10 basic records is special line 2.
  m_->opponentCardDBs[2].currentCardAmount = {0, 1, 0, 0};
  // The basic count is the caller's argument, not the size of cardDBs, which holds five here. 12 -
  // 10 = 2 picks the special line, and its counts pick level 1.
  EXPECT_EQ(NameOf(m_->SearchSprite(12, 10)), "special/2/1");
  EXPECT_EQ(NameOf(m_->CollectionSearchSprite(3, 3)), "line/3/3");
  EXPECT_EQ(NameOf(m_->OpponentCollectionSearchSprite(11, 10, 2)), "special/1/2");
}

TEST_F(CardLookupTest, AnIndexOutsideItsListStopsDebugBuildsAndShowsThePlaceholderInRelease) {
  // This style runs the test binary again for each death check, so the child builds its own world
  // instead of forking one that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  m_->opponentCardDBs[0].currentCardAmount = {1, 0};
  const std::vector<std::function<engine::TexturePtr(const CardManager&)>> faults{
      [](const CardManager& m) { return m.SearchSprite(5); },                             // no wrapping
      [](const CardManager& m) { return m.SearchSprite_Result(-1); },
      [](const CardManager& m) { return m.SearchSprite(10, 10); },                        // too few counts
      [](const CardManager& m) { return m.SearchSprite(13, 10); },
      [](const CardManager& m) { return m.CollectionSearchSprite(0, 4); },
      [](const CardManager& m) { return m.OpponentCollectionSearchSprite(9, 10, 0); },
      [](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(-1, 0); },  // signed remainder
      [](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil(0, -1); },
      [](const CardManager& m) { return m.CollectionSearchSprite_AngelDevil_EX(0, 9); },
      [](const CardManager& m) { return m.CollectionSearchSprite_ActualImg(-6, true); },
  };
  for (std::size_t i = 0; i < faults.size(); ++i) {
    SCOPED_TRACE(i);
    engine::TexturePtr result;
    // Emptied for each row, so the log check below cannot be met by a message from an earlier one.
    world_.log().Clear();
    // In debug builds the call runs in a child process that must die with this message, so result
    // stays null here. With NDEBUG it runs in place and must return, which is why the checks below
    // are compiled only then.
    EXPECT_DEBUG_DEATH(result = faults[i](*m_), "card picture lookup outside its list");
#ifdef NDEBUG
    // Compared by pointer: the lookup must hand out the shared placeholder itself, not a texture
    // that looks like it.
    EXPECT_EQ(result, game::MissingCardTexture());
    EXPECT_TRUE(world_.log().ContainsFragment("CardManager."));
#endif
  }
}

// Absent content is not treated like a bad index: these lookups log and return the placeholder in
// debug builds as well, so no death is expected.
TEST_F(CardLookupTest, MissingFamiliesAndPicturesShowThePlaceholder) {
  m_->devilData = nullptr;
  m_->girlTextures[0].levelCardTexs[1] = nullptr;
  // A family that is set but empty. There is no girl count to wrap by, so this must be caught
  // before the remainder is taken.
  m_->angelData = std::make_shared<CardData>();

  EXPECT_EQ(m_->CollectionSearchSprite_AngelDevil(0, 4), game::MissingCardTexture());
  EXPECT_TRUE(world_.log().Contains("CardManager.CollectionSearchSprite_AngelDevil: the devil family is not set"));
  EXPECT_EQ(m_->CollectionSearchSprite_ActualImg(0, true), game::MissingCardTexture());
  EXPECT_TRUE(world_.log().Contains("CardManager.CollectionSearchSprite_ActualImg: the angel family has no girls"));
  // The index is valid but its slot holds null, so the message names the list, the girl and the
  // level.
  EXPECT_EQ(m_->CollectionSearchSprite(0, 1), game::MissingCardTexture());
  EXPECT_TRUE(world_.log().Contains("CardManager.CollectionSearchSprite: girlTextures[0] has no picture for level 1"));
}

}  // namespace
