#pragma once
#include <vector>

namespace game {

/// One stage's track: the shapes of its pieces, laid end to end.
struct RouteData {
  enum class PieceShape : int { Straight = 0, Right = 1, Left = 2 };
  std::vector<PieceShape> route;
};

}  // namespace game
