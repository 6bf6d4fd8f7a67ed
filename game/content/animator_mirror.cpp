/*
 * Copies one bool flag from a source animator onto this object's own, writing only on a
 * difference.
 */
#include "game/content/animator_mirror.h"

namespace game::content {

void AnimatorMirror::Update() {
  engine::Animator* from = source.get();
  auto* own = GetComponent<engine::Animator>();
  if (!from || !own) return;
  const bool on = from->GetBool(flag);
  if (own->GetBool(flag) != on) own->SetBool(flag, on);
}

}  // namespace game::content
