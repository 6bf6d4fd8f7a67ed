/*
 * Finds layout mistakes by arithmetic on rectangles instead of by looking at a rendered picture.
 * VisibleTexts and ElementBlock turn texts and other elements into named blocks, and LayoutFaults
 * compares the blocks with the screen and with one another. All rectangles are in the local space
 * of one screen transform, so the same transform has to be passed to each call.
 */
#include "tests/game/content/screen_layout.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_utility.h"

namespace layout_check {
namespace {

// Climbs to the root and puts each parent in front, giving for example "Canvas/Panel/Label".
std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

engine::Rect ScreenRect(const engine::RectTransform& rect, const engine::Transform& screen) {
  const auto corners = rect.GetWorldCorners();
  // The limits start inside out, so the first corner replaces them all. A rotated element gets the
  // upright box around its four corners.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& c : corners) {
    const engine::Vector3 p = screen.InverseTransformPoint(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<TextBlock> VisibleTexts(engine::Transform& scope, engine::Transform& screen) {
  std::vector<TextBlock> out;
  for (engine::Text* text : scope.gameObject().GetComponentsInChildren<engine::Text>()) {
    if (!text->isActiveAndEnabled() || text->text().empty() || text->color().a < 0.05f) continue;
    const auto* rect = engine::ui::RectOf(&text->gameObject());
    if (!rect) continue;
    const engine::Rect box = ScreenRect(*rect, screen);
    const bool wrap = text->horizontalOverflow == engine::Text::HorizontalWrapMode::Wrap;
    // A width of 0 measures the text unwrapped, so a line that overflows reports its full length.
    const engine::Vector2 ink = text->Measure(text->resolvedFontSize(), wrap ? box.width : 0);
    const float fx = engine::ui::HorizontalFraction(text->alignment);
    const float fy = 1.0f - engine::ui::VerticalFractionFromTop(text->alignment);  // from the bottom
    // The spare room is shared out by alignment: 80 of ink centred in a box of 200 starts 60 in.
    // Ink wider than its box makes the spare room negative, so 140 centred in 100 sticks out 20 on
    // both sides.
    out.push_back({PathOf(text->transform()), text->text(),
                   {box.x + (box.width - ink.x) * fx, box.y + (box.height - ink.y) * fy, ink.x, ink.y}});
  }
  return out;
}

TextBlock ElementBlock(engine::GameObject& element, engine::Transform& screen, std::string label) {
  const auto* rect = engine::ui::RectOf(&element);
  // An element without a rect becomes an empty block at the origin, which can overlap nothing.
  return {PathOf(element.transform()), std::move(label), rect ? ScreenRect(*rect, screen) : engine::Rect{}};
}

std::vector<std::string> LayoutFaults(const std::vector<TextBlock>& blocks, engine::Transform& screen) {
  std::vector<std::string> faults;
  const auto* screenRect = engine::ui::RectOf(&screen.gameObject());
  const engine::Rect s = screenRect ? ScreenRect(*screenRect, screen) : engine::Rect{};
  constexpr float kSlack = 2;  // a glyph's anti-aliased edge may touch
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const engine::Rect& a = blocks[i].rect;
    if (a.x < s.x - kSlack || a.y < s.y - kSlack || a.x + a.width > s.x + s.width + kSlack ||
        a.y + a.height > s.y + s.height + kSlack)
      faults.push_back(fmt::format("\"{}\" ({}) leaves the screen", blocks[i].text, blocks[i].path));
    // Starting after i reports each pair once and never sets a block against itself.
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      const engine::Rect& b = blocks[j].rect;
      // Negative when the blocks lie apart. Spans 0 to 100 and 90 to 150 share 10; it counts as an
      // overlap only if the heights share more than the slack too.
      const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
      const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
      if (w > kSlack && h > kSlack)
        faults.push_back(fmt::format("\"{}\" ({}) overlaps \"{}\" ({})", blocks[i].text, blocks[i].path,
                                     blocks[j].text, blocks[j].path));
    }
  }
  return faults;
}

}  // namespace layout_check
