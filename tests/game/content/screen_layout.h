#pragma once
// What a player can read on a canvas: every visible text's drawn block (its measured extent placed
// in its rect by its alignment), the rects of pictures that must stay clear of them, and the
// faults of a layout: two blocks that overlap, or a block that leaves the screen.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"

namespace layout_check {

struct TextBlock {
  std::string path;  // the text's object and its parents, for the report
  std::string text;
  engine::Rect rect;  // in the canvas's root units
};

/// The visible texts under `scope` (active, enabled, not empty, not transparent), in the units of
/// the canvas root `screen`.
std::vector<TextBlock> VisibleTexts(engine::Transform& scope, engine::Transform& screen);
/// A picture element's rect as a block named `label`, to check it against the texts it must not
/// cover.
TextBlock ElementBlock(engine::GameObject& element, engine::Transform& screen, std::string label);
/// One line per fault; empty when the layout is sound.
std::vector<std::string> LayoutFaults(const std::vector<TextBlock>& blocks, engine::Transform& screen);

}  // namespace layout_check
