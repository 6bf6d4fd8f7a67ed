/*
 * Lays finished card pictures out on one canvas in a fixed grid and saves it as a PNG. The
 * overload that takes only a path loads the design data, generates and paints the card set, then
 * hands it to the other overload, which sizes the canvas from the number of rows, places each
 * picture at half size and converts the canvas to bytes. A running row number carries the position
 * from the girls to the special lines and then to the frames, so the row count worked out
 * beforehand must follow the same order and wrapping.
 */
#include "game/content/art/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "game/util/png_file.h"
#include "engine/render/pixel_canvas.h"
#include "game/content/art/pixel_font.h"
#include "game/content/card_data_loader.h"

namespace game {
namespace {

// Rounds up, so a part-filled row still gets its full height: 12 items take 1 row, 13 take 2, and
// 0 take none.
int Rows(int items) { return (items + kSheetColumns - 1) / kSheetColumns; }

// Averages 2 x 2 texture pixels per cell pixel and lays them over the sheet.
void PlaceHalfSize(engine::PixelCanvas& sheet, const engine::Texture2D& card, int left, int top) {
  const std::vector<std::uint8_t>& px = card.pixels();
  const int w = card.width();
  const int h = card.height();
  for (int y = 0; y < std::min(kSheetCellHeight, h / 2); ++y) {
    for (int x = 0; x < std::min(kSheetCellWidth, w / 2); ++x) {
      // Colours are summed weighted by their alpha, so clear pixels don't darken an edge. One
      // opaque red pixel beside three clear ones gives pure red at alpha 0.25.
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        const int row = h - 1 - (2 * y + dy);  // textures keep their bottom row first
        for (int dx = 0; dx < 2; ++dx) {
          const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(2 * x + dx)) * 4;
          const float a = px[i + 3] / 255.0f;
          for (int k = 0; k < 3; ++k) sum[k] += px[i + static_cast<std::size_t>(k)] / 255.0f * a;
          sum[3] += a;
        }
      }
      // Four clear pixels leave the sheet as it was, and would otherwise divide by zero below.
      if (sum[3] <= 0) continue;
      const engine::Color c{sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3] / 4.0f};
      sheet.Block(left + x, top + y, left + x + 1, top + y + 1, c);
    }
  }
}

}  // namespace

bool WriteCardContactSheet(const art::CardArtSet& art, const std::filesystem::path& file) {
  std::vector<engine::TexturePtr> special;
  for (const auto& line : art.specialLines) special.insert(special.end(), line.begin(), line.end());
  const int rows = static_cast<int>(art.girls.size()) + Rows(static_cast<int>(special.size())) +
                   Rows(static_cast<int>(art.frames.size()));
  // Gaps lie only between cells: 32 + 12 * 128 + 11 * 8 = 1656 px wide. In the height, max keeps
  // an empty set from subtracting a gap.
  const int width = 2 * kSheetMargin + kSheetColumns * kSheetCellWidth + (kSheetColumns - 1) * kSheetGap;
  const int height = 2 * kSheetMargin + kSheetTitleBand + rows * kSheetCellHeight + std::max(0, rows - 1) * kSheetGap;

  engine::PixelCanvas sheet(width, height);
  sheet.Clear(engine::Color::FromHex(0x2b2d3a));
  static constexpr std::array<const char*, kSheetColumns> kTitles{
      "BASIC", "LINE 1", "LINE 2", "LINE 3", "ANGEL 1", "ANGEL 2", "ANGEL 3", "ANGEL 4",
      "DEVIL 1", "DEVIL 2", "DEVIL 3", "DEVIL 4"};
  auto cellLeft = [](int col) { return kSheetMargin + col * (kSheetCellWidth + kSheetGap); };
  auto cellTop = [](int row) { return kSheetMargin + kSheetTitleBand + row * (kSheetCellHeight + kSheetGap); };
  for (int col = 0; col < kSheetColumns; ++col)
    art::DrawPixelText(sheet, kTitles[static_cast<std::size_t>(col)], cellLeft(col) + kSheetCellWidth / 2,
                       kSheetMargin, 2, engine::Color::FromHex(0xe8e8f0));

  // An index past the last column wraps to the next row: 13 lands in column 1 of firstRow + 1. A
  // null card leaves its cell showing the background.
  auto place = [&](const engine::TexturePtr& card, int index, int firstRow, bool backdrop) {
    const int left = cellLeft(index % kSheetColumns);
    const int top = cellTop(firstRow + index / kSheetColumns);
    // A frame with nothing under it has a clear centre: a mid grey shows its edge.
    if (backdrop) sheet.Block(left, top, left + kSheetCellWidth, top + kSheetCellHeight, engine::Color::FromHex(0x6b6f80));
    if (card) PlaceHalfSize(sheet, *card, left, top);
  };
  int row = 0;
  for (const art::GirlCardArt& g : art.girls) {
    // The order must match kTitles, since position alone decides the column. Each girl gets
    // exactly one row, so a thirteenth card would wrap onto the next girl's cells.
    std::vector<engine::TexturePtr> cards{g.basic};
    cards.insert(cards.end(), g.line.begin(), g.line.end());
    cards.insert(cards.end(), g.angel.begin(), g.angel.end());
    cards.insert(cards.end(), g.devil.begin(), g.devil.end());
    for (std::size_t i = 0; i < cards.size(); ++i) place(cards[i], static_cast<int>(i), row, false);
    ++row;
  }
  for (std::size_t i = 0; i < special.size(); ++i) place(special[i], static_cast<int>(i), row, false);
  row += Rows(static_cast<int>(special.size()));
  // The frames by level, each around the first girl's basic picture, as a card wears it (on their
  // own, their clear centres read as blank cards).
  const engine::TexturePtr sample = art.girls.empty() ? nullptr : art.girls.front().basic;
  for (std::size_t i = 0; i < art.frames.size(); ++i) {
    // The sample goes down first because the frame is blended over it. The grey backdrop stands in
    // when there is no sample.
    place(sample, static_cast<int>(i), row, sample == nullptr);
    place(art.frames[i], static_cast<int>(i), row, false);
  }

  // The canvas flips rows for textures; the PNG wants its top row first, so take the canvas as is.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const engine::Color c = sheet.At(x, y);
      std::uint8_t* o = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      // Alpha is forced to 1 and red is taken from the lowest byte, giving the R, G, B, A byte
      // order written below.
      const std::uint32_t packed = engine::Color{c.r, c.g, c.b, 1}.ToRGBA8();
      o[0] = static_cast<std::uint8_t>(packed & 0xFF);
      o[1] = static_cast<std::uint8_t>((packed >> 8) & 0xFF);
      o[2] = static_cast<std::uint8_t>((packed >> 16) & 0xFF);
      o[3] = 255;
    }
  std::error_code folderError;
  // A bare file name has no parent to create. A folder error isn't reported here; WritePng then
  // fails and its message is logged.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
  std::string error;
  if (!WritePng(file, width, height, rgba.data(), width * 4, error)) {
    engine::Debug::LogError(fmt::format("Could not write the card sheet: {}", error));
    return false;
  }
  return true;
}

bool WriteCardContactSheet(const std::filesystem::path& file) {
  CardDataLoader::Result design = CardDataLoader::Load(CardDataLoader::DefaultFile());
  // Without data nothing is painted and no file is touched.
  if (!design.data) {
    engine::Debug::LogError(design.error);
    return false;
  }
  const art::CardArtSet set = art::GenerateCardArt(*design.data);
  art::PaintAll(set.All(), art::PaintingThreads());  // side by side, before the sheet reads them in turn
  return WriteCardContactSheet(set, file);
}

}  // namespace game
