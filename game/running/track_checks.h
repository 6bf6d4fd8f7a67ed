#pragma once
// Checks of a whole track database that no single entry shows: every stage pairs route
// n mod R with object list n mod L, so an object list's finish must lie on every route it meets,
// and no list may hold more objects than a track is built with in good time.
#include <cstddef>
#include <string>
#include <string_view>

#include "game/running/track_database.h"

namespace game::track_checks {

/// The object template that ends a stage's run.
inline constexpr std::string_view kFinishPrefab = "Finish";
/// Objects of one list. The shipped lists hold about fifty; building a track places each.
inline constexpr std::size_t kMaxObjectsPerList = 2000;

/// Empty when every pairing of a route with an object list that holds a finish places that finish
/// on the route; else the first pairing that does not, naming the route, the list and a stage.
std::string UnreachableFinish(const TrackDatabase& database);

}  // namespace game::track_checks
