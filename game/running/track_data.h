#pragma once
#include "game/running/route_data.h"
#include "game/running/track_object_data.h"

namespace game {

/// The route and object list chosen for one stage.
struct TrackData {
  RouteData routeData;
  TrackObjectData trackObjectData;
};

}  // namespace game
