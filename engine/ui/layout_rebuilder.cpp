/*
 * Flattens the active tree under a root into one list and runs the layout over it, backwards to
 * gather sizes and forwards to apply them. Height starts after width is fully applied, so a height
 * may depend on a final width.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct Node {
  GameObject* object;
  RectTransform* rect;  // null for a plain transform among the UI
  bool hasLayout;       // a layout group or a size fitter among its components
};

// An inactive or dying object ends the descent, so its whole subtree stays out of the pass.
void CollectActive(GameObject& go, std::vector<Node>& out) {
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  RectTransform* rt = RectTransform::Of(&go.transform());
  const bool hasLayout =
      rt ? rt->hasLayoutParts() : go.GetComponent<LayoutGroup>() || go.GetComponent<ContentSizeFitter>();
  out.push_back({&go, rt, hasLayout});
  for (Transform* child : go.transform().children()) CollectActive(child->gameObject(), out);
}

// The cast from part.typed relies on `kind` naming the same type as T.
template <class T, class Call>
void ForEachLive(const Node& n, UIPart::Kind kind, Call call) {
  if (!n.rect) {
    for (T* t : n.object->GetComponents<T>()) call(*t);
    return;
  }
  for (const UIPart& part : n.rect->uiParts())
    if (part.kind == kind && !part.component->destroyPending()) call(*static_cast<T*>(part.typed));
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<Node> order;  // parents before children
  CollectActive(root.gameObject(), order);
  for (int axis = 0; axis < 2; ++axis) {
    // The reverse of a parents-first list meets children first, so a group reads nested totals
    // already computed for this axis.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      if (!it->hasLayout) continue;
      ForEachLive<LayoutGroup>(*it, UIPart::Kind::LayoutGroup, [axis](LayoutGroup& g) {
        if (g.isActiveAndEnabled()) g.CalculateLayoutInput(axis);
      });
    }
    for (const Node& n : order) {
      if (!n.hasLayout) continue;
      // Fitters go before the groups of the same object, so a size they change is the one the
      // groups divide.
      ForEachLive<ContentSizeFitter>(n, UIPart::Kind::ContentSizeFitter, [axis](ContentSizeFitter& f) {
        if (f.isActiveAndEnabled()) f.SetLayout(axis);
      });
      ForEachLive<LayoutGroup>(n, UIPart::Kind::LayoutGroup, [axis](LayoutGroup& g) {
        if (g.isActiveAndEnabled()) g.SetLayout(axis);
      });
    }
  }
  // Covers rects no group placed, whose stored position may predate a change of the parent's rect.
  for (const Node& n : order)
    if (n.rect) n.rect->SyncLocalPosition();
}

}  // namespace engine
