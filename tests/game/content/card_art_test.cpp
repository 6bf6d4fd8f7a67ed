// The painted cards: every picture distinct and repeatable, the two sides apart at a glance, the
// contact sheet, and the art wired into a card manager.
#include "game/content/art/card_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"
#include "game/content/art/card_painter.h"
#include "game/content/art/contact_sheet.h"
#include "game/content/card_content.h"
#include "game/content/card_data_loader.h"
#include "game/shell/game_services.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

using game::art::CardArtSet;

// FNV-1a over the pixel bytes in order, so one changed byte or two swapped ones give another hash.
// The size is not mixed in, which is why the tests check width and height on their own.
std::uint64_t HashPixels(const engine::Texture2D& t) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::uint8_t b : t.pixels()) {
    h ^= b;
    h *= 0x100000001B3ull;
  }
  return h;
}

// Mean brightness of the card face (frame and banner included), 0 to 1.
float MeanLuminance(const engine::Texture2D& t) {
  // Each step of four bytes is one pixel; the fourth byte is left out. The three weights add up to
  // 1, so an all-white picture gives 255 before the last division and 1.0 after it. The picture
  // must have at least one pixel.
  double sum = 0;
  const auto& px = t.pixels();
  for (std::size_t i = 0; i < px.size(); i += 4) sum += 0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2];
  return static_cast<float>(sum / (px.size() / 4) / 255.0);
}

// The design and the painted set are made once and shared by the tests below, which only read
// them. A test that changed either would change what the later ones see.
class CardArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game::CardDataLoader::Result loaded = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    ASSERT_TRUE(loaded.data) << loaded.error;
    // A copy of the design, since the loaded result goes away when set-up returns.
    design_ = std::make_unique<game::CardDesignData>(*loaded.data);
    // Set up on another thread, as a scene's preparation does, and painted ahead on several.
    std::thread worker([] { art_ = std::make_unique<CardArtSet>(game::art::GenerateCardArt(*design_)); });
    // The join has to come before the next line: only then is art_ sure to be set and visible to
    // this thread.
    worker.join();
    game::art::PaintAll(art_->All(), 4);
  }
  static void TearDownTestSuite() {
    art_.reset();
    design_.reset();
  }

  // Static because GoogleTest makes a new fixture object for each test; plain members would mean
  // painting the whole set again every time.
  static inline std::unique_ptr<game::CardDesignData> design_;
  static inline std::unique_ptr<CardArtSet> art_;
};

TEST_F(CardArtTest, EveryPictureIsCardSizedDistinctAndRepeatable) {
  const std::vector<engine::TexturePtr> all = art_->All();
  // Ten girls and two special lines, for instance, would give 10 * 12 + 2 * 4 + 5 = 133 pictures,
  // the last five being the frames.
  ASSERT_EQ(all.size(), design_->girls.size() * 12 + design_->specialLines.size() * 4 + 5);
  std::map<std::uint64_t, std::string> seen;
  for (const engine::TexturePtr& t : all) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), game::art::kCardWidth);
    EXPECT_EQ(t->height(), game::art::kCardHeight);
    // When the hash is already there, emplace leaves the old entry alone and returns it, so the
    // message can name the earlier picture that looks the same.
    auto [it, fresh] = seen.emplace(HashPixels(*t), t->name());
    EXPECT_TRUE(fresh) << t->name() << " looks exactly like " << it->second;
  }
  // The same input paints the same pixels.
  const game::GirlDesign& girl = design_->girls[3];
  // The painter counts levels from 1 and the array from 0, so level 2 is devil[1]. This card is
  // painted afresh here, while the one in the set came from the fixture.
  EXPECT_EQ(HashPixels(*game::art::PaintCard({girl.name, girl.look, game::art::CardFamily::Devil, 2})),
            HashPixels(*art_->girls[3].devil[1]));
}

TEST_F(CardArtTest, APicturePaintedOnFirstUseIsThePicturePaintedAhead) {
  // A fresh set paints nothing until asked; asked here one by one, backwards, on this thread, each
  // picture comes out as the fixture's, painted ahead side by side on four.
  const CardArtSet fresh = game::art::GenerateCardArt(*design_);
  const std::vector<engine::TexturePtr> later = fresh.All();
  const std::vector<engine::TexturePtr> ahead = art_->All();
  ASSERT_EQ(later.size(), ahead.size());
  // This has to run before any hashing, because reading the pixels is what makes a picture paint
  // itself.
  for (const engine::TexturePtr& t : later) ASSERT_FALSE(t->painted()) << t->name();
  // The index is unsigned, so it is tested before it is lowered; the loop still reaches 0 and does
  // not wrap.
  for (std::size_t i = later.size(); i-- > 0;) {
    // With 133 pictures this keeps 0, 7, 14 and so on up to 126, plus 128 to 132: 24 pictures
    // instead of all of them.
    if (i % 7 != 0 && i + 5 < later.size()) continue;  // a spread of cards, and every frame
    SCOPED_TRACE(later[i]->name());
    EXPECT_EQ(later[i]->name(), ahead[i]->name());
    EXPECT_EQ(HashPixels(*later[i]), HashPixels(*ahead[i]));
  }
}

TEST_F(CardArtTest, AngelCardsAreLightAndDevilCardsDark) {
  for (std::size_t g = 0; g < art_->girls.size(); ++g) {
    // Every card is held to the limit by itself, not the average of its side, so a single murky
    // angel card fails. The gap between 0.35 and 0.6 keeps the sides well apart.
    for (std::size_t level = 0; level < 4; ++level) {
      const float angel = MeanLuminance(*art_->girls[g].angel[level]);
      const float devil = MeanLuminance(*art_->girls[g].devil[level]);
      EXPECT_GT(angel, 0.6f) << art_->girls[g].angel[level]->name();
      EXPECT_LT(devil, 0.35f) << art_->girls[g].devil[level]->name();
    }
  }
  // The frame's colour tells the sides apart too: gold against crimson, halfway down the edge.
  const engine::Color gold = art_->girls[0].angel[0]->GetPixel(4, game::art::kCardHeight / 2);
  const engine::Color crimson = art_->girls[0].devil[0]->GetPixel(4, game::art::kCardHeight / 2);
  EXPECT_GT(gold.r, 0.85f);
  EXPECT_GT(gold.g, 0.65f);
  EXPECT_LT(gold.b, 0.5f);
  EXPECT_GT(crimson.r, 0.4f);
  // Ratios keep the edge red at any brightness: with r at 0.5, g must stay below 0.2 and b below
  // 0.25. The floor on r above stops a nearly black edge from passing.
  EXPECT_GT(crimson.r, 2.5f * crimson.g);
  EXPECT_GT(crimson.r, 2.0f * crimson.b);
}

TEST_F(CardArtTest, TheContactSheetIsAPngOfTheWholeSet) {
  save_test::ScratchDir dir;
  // The test does not create the "sheets" folder, so the writer has to.
  const std::filesystem::path file = dir / "sheets" / "cards.png";
  ASSERT_TRUE(game::WriteCardContactSheet(*art_, file));

  const std::string bytes = save_test::ReadBytes(file);
  // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes in all. The check
  // also keeps the reads below inside the string.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // PNG stores numbers with the high byte first. Each char goes through unsigned char because a
  // signed one of 0x80 or more would fill the upper bits with ones. The bytes 00 00 06 78 read as
  // 1656.
  auto be32 = [&](std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
  };
  // Adding 11 rounds up to whole rows of twelve: two special lines make 8 pictures and 19 / 12 = 1
  // row, four make 16 and 27 / 12 = 2 rows.
  const int specialRows = static_cast<int>(design_->specialLines.size() * 4 + 11) / 12;
  const int rows = static_cast<int>(design_->girls.size()) + specialRows + 1;
  // Width sits at byte 16 and height at byte 20 of the file. The width is 32 + 1536 + 88 = 1656.
  EXPECT_EQ(be32(16), 2u * 16 + 12 * 128 + 11 * 8);
  // Ten girls and two special lines give 12 rows, so the height would be 32 + 28 + 2304 + 88 =
  // 2452.
  EXPECT_EQ(be32(20), static_cast<std::uint32_t>(2 * 16 + 28 + rows * 192 + (rows - 1) * 8));

  testing_support::HeadlessWorld quiet;  // keeps the expected error off the console
  EXPECT_FALSE(game::WriteCardContactSheet(*art_, dir.path()));  // a folder is not a file
  EXPECT_TRUE(quiet.log().ContainsFragment("Could not write the card sheet"));
}

TEST_F(CardArtTest, TheContentFillsACardManagerThatSavesTheDesignOnAFirstStart) {
  game::CardContent content = game::CardContent::Prepare(*design_);
  // Declared before the store and the world, so the folder outlives both when the test ends.
  save_test::ScratchDir dir;
  auto opened = platform::SaveStore::Open(dir / "save.db");
  ASSERT_TRUE(opened.store);
  auto store = std::make_shared<platform::SaveStore>(std::move(*opened.store));
  testing_support::HeadlessWorld world;
  // The save is attached before the manager exists, so the manager's first frame already finds it.
  game::GameServices::Attach(world.world()).set_save(store);
  game::CardManager* manager;
  {
    engine::World::BuildScope scope(world.world());
    manager = world->CreateGameObject("Cards")->AddComponent<game::CardManager>();
    content.ApplyTo(*manager);
  }
  world.StepFrame();

  const std::size_t girls = design_->girls.size();
  const game::art::GirlCardArt& last = content.art.girls[girls - 1];
  EXPECT_EQ(manager->CollectionSearchSprite_AngelDevil(static_cast<int>(girls) - 1, 0), last.basic);
  // In the EX lookup the rows run on past the girls: with ten girls, row 19 is the last girl, and
  // cell 4 is her angel[3].
  EXPECT_EQ(manager->CollectionSearchSprite_AngelDevil_EX(static_cast<int>(2 * girls) - 1, 4), last.angel[3]);
  EXPECT_EQ(manager->CollectionSearchSprite_AngelDevil(static_cast<int>(girls) - 1, 6), last.devil[2]);
  EXPECT_EQ(manager->CollectionSearchSprite(0, 0), content.art.girls[0].basic);
  EXPECT_EQ(manager->CollectionSearchSprite(0, 3), content.art.girls[0].line[2]);
  // Rows from the girl count upwards are special lines, so girls + 1 is the line at index 1. The
  // design therefore needs at least two of them.
  EXPECT_EQ(manager->OpponentCollectionSearchSprite(static_cast<int>(girls) + 1, static_cast<int>(girls), 3),
            content.art.specialLines[1][3]);
  EXPECT_EQ(manager->frameTexture.size(), 5u);
  EXPECT_EQ(manager->angelData->cardDBs[0].currentCardAmount.size(), 4u) << "the family keeps the design shape";

  // Read back through the store and not from the manager, which shows that the first start really
  // wrote the lists.
  auto basic = store->Load<std::vector<game::CardDB>>(game::save_keys::kCardDB);
  ASSERT_TRUE(basic.ok());
  ASSERT_EQ(basic.value().size(), girls);
  EXPECT_EQ(basic.value()[0], design_->girls[0].basic);
  auto angel = store->Load<std::vector<game::CardDB>>(game::save_keys::kCardDBsAngel);
  ASSERT_TRUE(angel.ok());
  // The saved list has five amounts for a girl while angelData, checked above, still has four: the
  // longer list must not leak back into the design's data.
  EXPECT_EQ(angel.value()[girls - 1].currentCardAmount.size(), 5u);
}

}  // namespace
