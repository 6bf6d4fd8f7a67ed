#pragma once
// Every card picture of the game, from the card design data. Each picture is painted when its
// pixels are first used (a screen shows it, a test reads it) or ahead of that by PaintAll on
// worker threads; either way it is the same picture. Pure: no engine objects.
#include <array>
#include <atomic>
#include <cstddef>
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

/// Every picture of the design, none painted yet (quick: names and sizes only).
CardArtSet GenerateCardArt(const CardDesignData& design);

/// Paints the pictures not painted yet on `workers` threads (this one included), in order; stops
/// early once `stop` (optional) turns true.
void PaintAll(const std::vector<engine::TexturePtr>& pictures, std::size_t workers,
              const std::atomic<bool>* stop = nullptr);
/// Threads worth painting on here (1 in a web build without threads).
std::size_t PaintingThreads();

}  // namespace game::art
