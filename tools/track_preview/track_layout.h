#pragma once
// A stage's track as built by the game's own track factory, reduced to what a top-down drawing
// needs: each piece's footprint on the ground, the node chain the runner follows, every placed
// object with its template, lane and route piece, and where the route starts and ends.
//
// Positions are on the ground plane: (x, z) of the world, x right and z forward.
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "game/content/track_pieces.h"
#include "game/running/track_database.h"

namespace engine {
class World;
}

namespace tools::track_preview {

struct PieceFootprint {
  bool curved = false;
  /// The route piece it is (its objects' "location"); -1 for the run-up and run-out pieces.
  int routeIndex = -1;
  /// The outline, closed (the last point joins the first), counter-clockwise or not.
  std::vector<engine::Vector2> outline;
};

struct PlacedObject {
  std::string templateName;
  std::string lane;  // "Middle", "MiddleLeft", ...
  int location = 0;
  engine::Vector2 position;
  /// Where the object faces, on the ground (unit length).
  engine::Vector2 facing{0, 1};
};

struct TrackLayout {
  int stage = 0;
  std::size_t routeIndex = 0;
  std::size_t objectListIndex = 0;
  bool angel = true;
  std::vector<PieceFootprint> pieces;
  std::vector<engine::Vector2> nodes;
  std::vector<PlacedObject> objects;
  engine::Vector2 start;
  engine::Vector2 end;
  /// What was built but looks wrong (objects that could not be placed or matched).
  std::vector<std::string> warnings;
};

/// The outline of a piece in its own frame: a straight piece is the road's rectangle from its
/// entry edge; a curve is the quarter ring around (pieceSize, 0) that the road sweeps.
std::vector<engine::Vector2> StraightFootprint(const game::content::TrackPieceStyle& style);
std::vector<engine::Vector2> CurvedFootprint(const game::content::TrackPieceStyle& style);

/// "Middle", "MiddleLeft", "Left", "MiddleRight" or "Right".
const char* LaneName(game::TrackObjectData::ObjectPosition lane);

/// Builds stage `stage` of `database` in `world` (headless) with the game's track factory and the
/// real road pieces, and reads the result back. The templates must be registered in `world`.
TrackLayout BuildTrackLayout(engine::World& world, std::shared_ptr<const game::TrackDatabase> database, int stage,
                             const game::content::TrackPieceStyle& style = {});

/// Objects that no stage can place: a location past the end of a route it is paired with. Each
/// warning names the entry, the route and the first stage that pairs them.
std::vector<std::string> UnplacedObjectWarnings(const game::TrackDatabase& database);

}  // namespace tools::track_preview
