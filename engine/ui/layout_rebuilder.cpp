/*
 * Flattens the active tree into one list and walks it backwards to collect sizes, then forwards to
 * apply them, once per axis. Final positions are written after both axes are done.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void CollectActive(GameObject& go, std::vector<GameObject*>& out) {
  // An inactive or dying object cuts off its whole subtree.
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectActive(child->gameObject(), out);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<GameObject*> order;  // parents before children
  CollectActive(root.gameObject(), order);
  // Width is applied before any height is calculated, so heights may depend on the final width.
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      for (LayoutGroup* g : (*it)->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->CalculateLayoutInput(axis);
    for (GameObject* go : order) {
      // Fitters go before groups on the same object, so a group shares out the already fitted
      // size.
      for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
      for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->SetLayout(axis);
    }
  }
  for (GameObject* go : order)
    if (auto* rt = dynamic_cast<RectTransform*>(&go->transform())) rt->SyncLocalPosition();
}

}  // namespace engine
