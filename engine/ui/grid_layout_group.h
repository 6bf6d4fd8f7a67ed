#pragma once
// Lays children out in cells of one size, filling rows (or columns) from a start corner. The
// cell count per row comes from the constraint, or from how many cells fit (Flexible). The block
// of used cells is placed by childAlignment inside the padded rect.
#include "engine/math/vector.h"
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  /// Horizontal fills a row before the next one; Vertical a column.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;

  int constraintCount() const { return constraintCount_; }
  /// Counts below 1 are refused (logged).
  void set_constraintCount(int count);

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 private:
  /// Cells that fit along `axis` in the current rect (at least 1).
  int FittingCells(int axis) const;
  int constraintCount_ = 2;
};

}  // namespace engine
