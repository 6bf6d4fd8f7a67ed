#include "game/running/track_checks.h"

#include <fmt/format.h>

#include <numeric>

namespace game::track_checks {

std::string UnreachableFinish(const TrackDatabase& database) {
  const std::size_t routes = database.routeData.size(), lists = database.trackObjectData.size();
  if (routes == 0 || lists == 0) return {};
  // Route r meets list l in some stage n (r = n mod R, l = n mod L) exactly when r and l agree
  // modulo gcd(R, L); the first such stage is found by stepping r by R.
  const std::size_t g = std::gcd(routes, lists);
  for (std::size_t l = 0; l < lists; ++l) {
    const auto& elements = database.trackObjectData[l].trackObjects;
    int finish = -1;  // the nearest finish of the list
    std::size_t finishIndex = 0;
    for (std::size_t k = 0; k < elements.size(); ++k) {
      if (elements[k].prefabName != kFinishPrefab) continue;
      if (finish < 0 || elements[k].location < finish) {
        finish = elements[k].location;
        finishIndex = k;
      }
    }
    if (finish < 0) continue;
    for (std::size_t r = l % g; r < routes; r += g) {
      const std::size_t length = database.routeData[r].route.size();
      if (static_cast<std::size_t>(finish) < length) continue;
      std::size_t stage = r;
      while (stage % lists != l) stage += routes;
      return fmt::format(
          "routes[{}] ({} pieces) never reaches the finish of trackObjects[{}] (trackObjects[{}] at location {}): "
          "stage {} could not be finished",
          r, length, l, finishIndex, finish, stage);
    }
  }
  return {};
}

}  // namespace game::track_checks
