#pragma once
// A picture of every card on one sheet, for checking the art by eye (halohorns --card-sheet).
//
// Layout: cards at half size (128 x 192) in cells 8 px apart with a 16 px margin, under a 28 px
// band of column titles. One row per girl with 12 columns: basic card, her line's levels 1 to 3,
// angel 1 to 4, devil 1 to 4. Then the special lines' cards, 12 to a row, then the frames by level.
#include <filesystem>

#include "game/content/art/card_art.h"

namespace game {

inline constexpr int kSheetColumns = 12;
inline constexpr int kSheetCellWidth = 128;
inline constexpr int kSheetCellHeight = 192;
inline constexpr int kSheetGap = 8;
inline constexpr int kSheetMargin = 16;
inline constexpr int kSheetTitleBand = 28;

/// Writes the sheet of `art` as a PNG; false (with an error log) when it cannot be written.
bool WriteCardContactSheet(const art::CardArtSet& art, const std::filesystem::path& file);
/// Loads the card design data from CardDataLoader::DefaultFile(), paints every card and writes the
/// sheet; false (with the error logged) when the data is broken or the file cannot be written.
bool WriteCardContactSheet(const std::filesystem::path& file);

}  // namespace game
