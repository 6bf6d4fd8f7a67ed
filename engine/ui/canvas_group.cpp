#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Walks from `start` upwards; stops above a group that ignores its parents.
CanvasGroup::State Accumulate(const Transform* start) {
  // Collect the chain first: groups combine from the top down, and the first ignoring group
  // seen from below decides where the chain begins.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = start; t; t = t->parent()) {
    bool stop = false;
    auto take = [&](const CanvasGroup* g) {
      if (!g->enabled() || g->destroyPending()) return;
      groups.push_back(g);
      stop = stop || g->ignoreParentGroups;
    };
    // Every control asks this every frame: rects answer from their kept parts.
    if (const RectTransform* rt = RectTransform::Of(t)) {
      for (const UIPart& part : rt->uiParts())
        if (part.kind == UIPart::Kind::CanvasGroup) take(part.canvasGroup());
    } else if (t->gameObject().GetComponent<CanvasGroup>()) {
      for (auto& c : t->gameObject().components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) take(g);
    }
    if (stop) break;
  }
  CanvasGroup::State s;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = CanvasGroup::Combine(s, **it);
  return s;
}

}  // namespace

void CanvasGroup::set_alpha(float a) { alpha_ = std::isnan(a) ? 0.0f : Mathf::Clamp01(a); }

CanvasGroup::State CanvasGroup::Combine(State above, const CanvasGroup& g) {
  if (g.ignoreParentGroups) above = State{};
  return {above.alpha * g.alpha_, above.interactable && g.interactable, above.blocksRaycasts && g.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::StateAt(const GameObject& object) { return Accumulate(&object.transform()); }

CanvasGroup::State CanvasGroup::StateAbove(const GameObject& object) {
  return Accumulate(object.transform().parent());
}

void CanvasGroup::HashState(StateHasher& h) const {
  h.Add(alpha_);
  h.Add(interactable);
  h.Add(blocksRaycasts);
  h.Add(ignoreParentGroups);
}

}  // namespace engine
