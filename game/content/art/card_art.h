#pragma once
// Every card picture of the game, painted from the card design data when the cards are first
// needed. Pure: no engine objects, so a scene can prepare its art on a worker thread.
#include <array>
#include <functional>
#include <vector>

#include "engine/render/texture.h"
#include "game/content/card_design_data.h"

namespace game::art {

struct GirlCardArt {
  /// Level 0 of her own line: the basic card (the same on both sides).
  engine::TexturePtr basic;
  /// Levels 1 to 3 of her own line.
  std::array<engine::TexturePtr, 3> line;
  /// Angel and devil levels 1 to 4 (index 3: the actual image).
  std::array<engine::TexturePtr, 4> angel;
  std::array<engine::TexturePtr, 4> devil;
};

struct CardArtSet {
  std::vector<GirlCardArt> girls;
  /// Per special line, levels 0 to 3.
  std::vector<std::array<engine::TexturePtr, 4>> specialLines;
  /// Card frames by level, 0 to 4.
  std::vector<engine::TexturePtr> frames;

  /// Every picture once: girls (basic, line, angel, devil), then special lines, then frames.
  std::vector<engine::TexturePtr> All() const;
};

/// `progress` (optional) hears the share of pictures painted, 0 to 1, rising, from any thread.
CardArtSet GenerateCardArt(const CardDesignData& design, const std::function<void(float)>& progress = {});

}  // namespace game::art
