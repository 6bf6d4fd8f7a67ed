#pragma once
// Where across the road a bot wants its character: every box collider of the track's view that
// lies ahead of the runner adds its worth to the lanes it covers (more the nearer it is), and the
// best lane wins, with a small pull toward where the character already is.
#include <functional>

#include "engine/core/world.h"
#include "game/bot/track_view.h"

namespace game {

/// Lateral positions the character can take: every 0.25 units from -2.5 to 2.5.
inline constexpr int kBotLanes = 21;
inline constexpr float kBotLaneSpacing = 0.25f;
inline constexpr float kBotFirstLane = -2.5f;

/// What touching the object is worth; `ahead` is how far in front of the runner it is. 0 ignores it.
using ObjectWorth = std::function<float(engine::GameObject& object, float ahead)>;

/// The best lateral position (the character's local x) for a character now at `current`.
float BestLane(TrackView& track, const engine::Transform& runner, float current, float lookAhead,
               const ObjectWorth& worth);
/// The same from a one-off look at the colliders under `objects`.
float BestLane(const engine::GameObject& objects, const engine::Transform& runner, float current, float lookAhead,
               const ObjectWorth& worth);

}  // namespace game
