/*
 * Scores a fixed set of lanes by adding up the worth of the box colliders overlapping each, then
 * returns the x of the highest. Positions are measured from the runner's origin along its right
 * and forward axes, so that origin has to be where lane x is 0.
 */
#include "game/bot/lane_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/box_collider.h"

namespace game {

using engine::Vector3;

float BestLane(const engine::GameObject& objects, const engine::Transform& runner, float current, float lookAhead,
               const ObjectWorth& worth) {
  const Vector3 origin = runner.position();
  const Vector3 forward = runner.forward();
  const Vector3 right = runner.right();
  float score[kBotLanes] = {};
  const float characterHalfWidth = 0.35f;
  for (engine::BoxCollider* box : objects.GetComponentsInChildren<engine::BoxCollider>()) {
    if (!box->enabled() || !box->gameObject().activeInHierarchy()) continue;
    engine::Transform& t = box->transform();
    const Vector3 centre = t.TransformPoint(box->center());
    const float ahead = Vector3::Dot(centre - origin, forward);
    if (ahead < -0.5f || ahead > lookAhead) continue;
    const float value = worth(box->gameObject(), ahead);
    if (value == 0) continue;
    const float across = Vector3::Dot(centre - origin, right);
    // Half the box's width across the runner's heading.
    const Vector3 size = box->size();
    const Vector3 scale = t.lossyScale();
    // Projects the box's x and z extents on the runner's right: at scale 1 and turned by 90
    // degrees, a 1 x 3 box covers 3 across, so half is 1.5.
    const float half = 0.5f * (std::abs(Vector3::Dot(t.right(), right)) * size.x * std::abs(scale.x) +
                               std::abs(Vector3::Dot(t.forward(), right)) * size.z * std::abs(scale.z));
    // Weight from 1 at the far limit to 2 beside the runner: with lookAhead 20 and ahead 5 it is 1
    // + 15 / 20 = 1.75. Negative worth grows the same way.
    const float nearness = 1.0f + (lookAhead - std::max(ahead, 0.0f)) / lookAhead;
    for (int i = 0; i < kBotLanes; ++i) {
      const float x = kBotFirstLane + kBotLaneSpacing * static_cast<float>(i);
      if (std::abs(x - across) < half + characterHalfWidth) score[i] += value * nearness;
    }
  }
  int best = 0;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (int i = 0; i < kBotLanes; ++i) {
    const float x = kBotFirstLane + kBotLaneSpacing * static_cast<float>(i);
    // A small pull toward where it already is, so it does not weave for nothing.
    const float s = score[i] - 0.05f * std::abs(x - current);
    // Strictly greater, so on a tie the lower x wins.
    if (s > bestScore) {
      bestScore = s;
      best = i;
    }
  }
  return kBotFirstLane + kBotLaneSpacing * static_cast<float>(best);
}

}  // namespace game
