/*
 * Activates one of a gate's first two children whenever the gate is enabled, by comparing the
 * current stage number with a threshold. Both gate classes go through one helper and differ only
 * in the threshold they pass.
 */
#include "game/stage/tutorial_gate.h"

#include "engine/core/debug.h"
#include "game/stage/game_manager.h"
#include "game/stage/track_contact.h"

namespace game {

namespace {

void ShowVariantByStage(engine::GameObject& gate, int firstNormalStage) {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::Debug::LogWarning(fmt::format("\"{}\": no game manager; the gate keeps its designed variant", gate.name()));
    return;
  }
  // With a threshold of 2, stage 1 picks child 0 and stage 2 picks child 1.
  if (engine::GameObject* variant = ChildAt(gate, gm->StageNum >= firstNormalStage ? 1 : 0)) variant->SetActive(true);
}

}  // namespace

void TutorialGate::OnEnable() { ShowVariantByStage(gameObject(), kFirstNormalStage); }

void ActualTutorialGate::OnEnable() { ShowVariantByStage(gameObject(), kFirstNormalStage); }

}  // namespace game
