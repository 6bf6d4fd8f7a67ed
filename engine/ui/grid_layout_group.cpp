/*
 * Reports how much room a grid of equal cells needs, then sizes and places the children in it.
 * Each axis has its own pass, and the horizontal one must come first: the vertical passes read the
 * width of this rect to count the columns that fit. Children are positioned only in the vertical
 * SetLayout.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Rounds up: 7 children in rows of 3 need 3 rows, 6 need 2. A divisor of zero or less gives 0
// instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

void GridLayoutGroup::set_constraintCount(int count) {
  // SetLayout divides by this count, so it must stay at 1 or more; a refused value leaves the old
  // one in place.
  if (count < 1) {
    Debug::LogError(fmt::format("GridLayoutGroup '{}': constraint count {} is refused (it must be at least 1)",
                                gameObject().name(), count));
    return;
  }
  constraintCount_ = count;
}

int GridLayoutGroup::FittingCells(int axis) const {
  const float step = ui::Get(cellSize, axis) + ui::Get(spacing, axis);
  // Cells that take up no room fit without limit. The negated test also catches NaN.
  if (!(step > 0)) return INT_MAX;
  RectTransform* rt = rectTransform();
  const float size = rt ? ui::Get(rt->size(), axis) : 0.0f;
  const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
  // The last cell needs no spacing after it; the small slack keeps exact fits exact.
  const float cells = std::floor((inner + ui::Get(spacing, axis) + 0.001f) / step);
  // The limit is tested before the cast, because converting a float beyond the int range is
  // undefined. For example, an inner width of 320 with cells of 100 and spacing 10 gives 330 /
  // 110, so 3 cells.
  return cells >= static_cast<float>(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(cells));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  const int n = static_cast<int>(rectChildren().size());
  int minCells = 0, preferredCells = 0;
  if (axis == 0) {
    switch (constraint) {
      case Constraint::FixedColumnCount: minCells = preferredCells = constraintCount_; break;
      case Constraint::FixedRowCount: minCells = preferredCells = CeilDiv(n, constraintCount_); break;
      case Constraint::Flexible:
        minCells = n > 0 ? 1 : 0;
        // Aims for a roughly square grid: 10 children prefer 4 columns, though a single column is
        // the minimum.
        preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        break;
    }
  } else {
    switch (constraint) {
      case Constraint::FixedColumnCount: minCells = CeilDiv(n, constraintCount_); break;
      case Constraint::FixedRowCount: minCells = constraintCount_; break;
      // Uses the width already given to this rect, so the height follows from the real number of
      // columns.
      case Constraint::Flexible: minCells = CeilDiv(n, FittingCells(0)); break;
    }
    preferredCells = minCells;
  }
  const float cell = ui::Get(cellSize, axis), gap = ui::Get(spacing, axis);
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  // Counts gaps only between cells: 3 cells of 100 with gap 10 and padding 20 need 20 + 330 - 10 =
  // 340. With no cells only the padding remains.
  auto extent = [&](int cells) { return pad + (cells > 0 ? cells * (cell + gap) - gap : 0.0f); };
  SetTotals(axis, extent(minCells), extent(preferredCells), 0);
}

void GridLayoutGroup::SetLayout(int axis) {
  std::vector<RectTransform*> children = rectChildren();
  // Widths first so nested layouts know them; positions need both sizes of this rect, so they
  // are all set in the vertical pass.
  if (axis == 0) {
    for (RectTransform* c : children) {
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cellSize.x);
    }
    return;
  }
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int cellsX = 1, cellsY = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      cellsX = constraintCount_;
      cellsY = CeilDiv(n, cellsX);
      break;
    case Constraint::FixedRowCount:
      cellsY = constraintCount_;
      cellsX = CeilDiv(n, cellsY);
      break;
    case Constraint::Flexible:
      cellsX = FittingCells(0);
      cellsY = FittingCells(1);
      break;
  }
  // Shrinks the grid to the cells really used, so that alignment places the visible block. With 5
  // children and room for 3 by 4 cells, filling rows uses 3 by 2. Since n and perMainAxis are at
  // least 1, the upper bounds of the clamps are too.
  int perMainAxis, usedX, usedY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    usedX = std::clamp(cellsX, 1, n);
    usedY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    usedY = std::clamp(cellsY, 1, n);
    usedX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const Vector2 required{usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors the index within the used block: with 3 columns, column 0 becomes 2, so an
    // incomplete row leaves its gap on the left.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace engine
