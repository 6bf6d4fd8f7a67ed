#include "game/bot/lane_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Vector3;

float BestLane(TrackView& track, const engine::Transform& runner, float current, float lookAhead,
               const ObjectWorth& worth) {
  const Vector3 origin = runner.position();
  const Vector3 forward = runner.forward();
  const Vector3 right = runner.right();
  float score[kBotLanes] = {};
  const float characterHalfWidth = 0.35f;
  // Nothing farther than the look ahead (and a margin for rounding) can be ahead within it.
  track.ForEachNear(origin, lookAhead + 1.0f, [&](engine::BoxCollider& collider, const TrackView::Box& box) {
    const float ahead = Vector3::Dot(box.centre - origin, forward);
    if (ahead < -0.5f || ahead > lookAhead) return;
    const float value = worth(collider.gameObject(), ahead);
    if (value == 0) return;
    const float across = Vector3::Dot(box.centre - origin, right);
    // Half the box's width across the runner's heading.
    const float half = 0.5f * (std::abs(Vector3::Dot(box.right, right)) * box.sizeX * box.scaleX +
                               std::abs(Vector3::Dot(box.forward, right)) * box.sizeZ * box.scaleZ);
    const float nearness = 1.0f + (lookAhead - std::max(ahead, 0.0f)) / lookAhead;
    for (int i = 0; i < kBotLanes; ++i) {
      const float x = kBotFirstLane + kBotLaneSpacing * static_cast<float>(i);
      if (std::abs(x - across) < half + characterHalfWidth) score[i] += value * nearness;
    }
  });
  int best = 0;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (int i = 0; i < kBotLanes; ++i) {
    const float x = kBotFirstLane + kBotLaneSpacing * static_cast<float>(i);
    // A small pull toward where it already is, so it does not weave for nothing.
    const float s = score[i] - 0.05f * std::abs(x - current);
    if (s > bestScore) {
      bestScore = s;
      best = i;
    }
  }
  return kBotFirstLane + kBotLaneSpacing * static_cast<float>(best);
}

float BestLane(const engine::GameObject& objects, const engine::Transform& runner, float current, float lookAhead,
               const ObjectWorth& worth) {
  TrackView once;
  once.Take(objects);
  return BestLane(once, runner, current, lookAhead, worth);
}

}  // namespace game
