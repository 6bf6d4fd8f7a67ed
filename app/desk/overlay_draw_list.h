#pragma once
// What the service overlays draw, as plain data in screen pixels (origin bottom left): rounded
// boxes with a vertical gradient, a border and a soft edge, and text in boxes. The desktop's GL
// renderer draws it; tests read it.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace app::desk {

enum class TextAlign { Left, Center, Right };

struct OverlayItem {
  enum class Kind { Box, Text };
  Kind kind = Kind::Box;
  engine::Rect rect;

  // Box: corner radius, colours at the top and the bottom, a border inside the edge, and how far
  // the edge fades out (a shadow is a dark box with a wide blur).
  float radius = 0;
  engine::Color top;
  engine::Color bottom;
  float border = 0;
  engine::Color borderColor;
  float blur = 0;

  // Text: centred vertically in the rect; wrapped to its width when `wrap` is set.
  std::string text;
  float fontSize = 0;
  bool bold = false;
  bool wrap = false;
  TextAlign align = TextAlign::Center;
  engine::Color color;
};

struct OverlayDrawList {
  std::vector<OverlayItem> items;

  OverlayItem& Box(engine::Rect rect, float radius, engine::Color top, engine::Color bottom) {
    OverlayItem item;
    item.rect = rect;
    item.radius = radius;
    item.top = top;
    item.bottom = bottom;
    items.push_back(item);
    return items.back();
  }
  OverlayItem& Box(engine::Rect rect, float radius, engine::Color color) { return Box(rect, radius, color, color); }
  OverlayItem& Text(engine::Rect rect, std::string text, float fontSize, engine::Color color, bool bold = false,
                    TextAlign align = TextAlign::Center, bool wrap = false) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Text;
    item.rect = rect;
    item.text = std::move(text);
    item.fontSize = fontSize;
    item.color = color;
    item.bold = bold;
    item.align = align;
    item.wrap = wrap;
    items.push_back(std::move(item));
    return items.back();
  }
  void Append(const OverlayDrawList& other) { items.insert(items.end(), other.items.begin(), other.items.end()); }
};

}  // namespace app::desk
