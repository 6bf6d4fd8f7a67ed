/*
 * Group links each root to the others, and enabling a linked panel then deactivates those that are
 * still active.
 */
#include "game/content/exclusive_panel.h"

namespace game::content {

void ExclusivePanel::OnEnable() {
  for (auto& other : others)
    if (engine::GameObject* go = other.get(); go && go != &gameObject() && go->activeSelf()) go->SetActive(false);
}

void ExclusivePanel::Group(const std::vector<engine::GameObject*>& roots) {
  for (engine::GameObject* root : roots) {
    if (!root) continue;
    auto* panel = root->GetComponent<ExclusivePanel>();
    // A root that already has a panel keeps it, so another Group call adds to its list.
    if (!panel) panel = root->AddComponent<ExclusivePanel>();
    for (engine::GameObject* other : roots)
      if (other && other != root) panel->others.emplace_back(other);
  }
}

}  // namespace game::content
