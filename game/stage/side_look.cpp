/*
 * Each late frame derives a look and a target growth from the Player on the same object, switches
 * the pieces when the look changes, then eases the growth and applies it in discrete steps. The
 * last look and step applied are remembered, so a frame that changes neither leaves the pieces
 * alone.
 */
#include "game/stage/side_look.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_filter.h"
#include "game/stage/player.h"

namespace game {

float SideLook::GrowthFor(int level) { return kGrowthByLevel[std::clamp(level, 0, 4)]; }

int SideLook::StepOf(float growth) {
  // Rounding absorbs float error: level 1's 0.6 gives (0.6 - 0.45) / 0.05 = 3, never a truncated
  // 2.
  const int step = static_cast<int>(std::lround((growth - kGrowthByLevel[0]) / kGrowthStep));
  return std::clamp(step, 0, kGrowthSteps - 1);
}

void SideLook::Start() { LateUpdate(); }

void SideLook::LateUpdate() {
  const Player* player = gameObject().GetComponent<Player>();
  int look = 0;
  if (player && player->isSideSelected) look = player->currentSide ? 1 : 2;
  const float target = GrowthFor(player ? player->sideLevel : 0);
  if (look != shown_) {
    Show(look);
    // A side that just came shows at its size at once; only level changes ease.
    growth_ = target;
    // No step equals -1, so Grow applies the size even when the step number has not changed.
    appliedStep_ = -1;
  }
  target_ = target;
  if (growth_ != target_) {
    // Real time, so the slow motion does not hold it back; a frozen game holds it.
    const float dt = world().time.timeScale() > 0 ? world().time.unscaledDeltaTime() : 0.0f;
    const float step = kGrowthSpeed * dt;
    // The min and max land exactly on the target, so easing ends without overshoot.
    growth_ = growth_ < target_ ? std::min(target_, growth_ + step) : std::max(target_, growth_ - step);
  }
  if (look != 0) Grow(growth_);
}

void SideLook::Show(int look) {
  shown_ = look;
  for (auto& piece : angelPieces)
    if (engine::GameObject* go = piece.object.get()) go->SetActive(look == 1);
  for (auto& piece : devilPieces)
    if (engine::GameObject* go = piece.object.get()) go->SetActive(look == 2);
  if (frameMaterial) frameMaterial->color = look == 1 ? angelFrame : look == 2 ? devilFrame : neutralFrame;
}

void SideLook::Grow(float growth) {
  const int step = StepOf(growth);
  if (step == appliedStep_) return;
  appliedStep_ = step;
  const float g = GrowthOfStep(step);
  for (auto* pieces : {&angelPieces, &devilPieces})
    for (SidePiece& piece : *pieces) {
      engine::GameObject* go = piece.object.get();
      if (!go) continue;
      if (piece.meshes.empty()) {
        go->transform().set_localScale(piece.fullScale * g);
      } else if (auto* filter = go->GetComponent<engine::MeshFilter>()) {
        // A piece with fewer meshes than growth steps stays on its last mesh.
        filter->set_mesh(piece.meshes[std::min<std::size_t>(static_cast<std::size_t>(step), piece.meshes.size() - 1)]);
      }
    }
}

}  // namespace game
