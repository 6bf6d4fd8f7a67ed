#pragma once
// Reads and checks the card design file. Broken data is refused with one error that names the
// file, the entry and the field ("cards.json: girls[3].angel.currentCardPower: must be a list of
// whole numbers"), so the game stops at start-up instead of misbehaving later.
//
// Shape, per girl: "name", "look" {"skin", "hair", "eyes", "accent" as "#rrggbb", "hairStyle",
// "accessory"}, and "basic", "angel", "devil" records {"currentCardPower", "currentCardAmount",
// optional "currentCardLevel" 0..4}. Basic records have 4 levels (0..3); side records 4 (as older
// builds saved them; the card manager adds the actual-image level) or 5. Per special line:
// "name", "look", "currentCardPower" and "currentCardAmount" with 4 levels. Costs and counts are
// whole numbers of 0 or more; there is at least one girl and one special line.
#include <filesystem>
#include <optional>
#include <string>

#include "game/content/card_design_data.h"

namespace game {

class CardDataLoader {
 public:
  /// The game's card design file: cards.json in the assets folder in use.
  static std::filesystem::path DefaultFile();

  struct Result {
    std::optional<CardDesignData> data;
    std::string error;  // empty when `data` is set
  };

  static Result Load(const std::filesystem::path& file);
  /// `fileName` is how errors name the file.
  static Result Parse(const std::string& text, const std::string& fileName);
};

}  // namespace game
