/*
 * Passes a chosen stage to the next game scene, through the save store or, for stage 0, through an
 * object that outlives the scene load.
 */
#include "game/stage/stage_replay.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/cards/save_keys.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_loader.h"
#include "game/stage/game_manager.h"
#include "platform/save/save_store.h"

namespace game {
namespace {

constexpr const char* kHandOffName = "FirstStageReplay";

void DropHandOff(engine::World& world) {
  for (FirstStageReplay* handOff : world.FindObjectsOfType<FirstStageReplay>()) world.Destroy(&handOff->gameObject());
}

}  // namespace

void RequestReplay(engine::World& world, int stage) {
  if (stage < 0) {
    engine::Debug::LogError(fmt::format("There is no stage {} to replay", stage));
    return;
  }
  // Dropping first lets a newer choice cancel a pending first-stage replay, and keeps repeated
  // requests from piling up objects.
  DropHandOff(world);
  // For stage 0 this writes 0, which clears an earlier saved replay.
  if (platform::SaveStore* store = GameServices::SaveOf(world)) store->Save(save_keys::kTmpStageNum, stage);
  if (stage == 0) {
    engine::GameObject* handOff = world.CreateGameObject(kHandOffName);
    world.DontDestroyOnLoad(handOff);
    handOff->AddComponent<FirstStageReplay>();
  }
  engine::Debug::Log(fmt::format("Replay of stage {}", stage + 1));
  SceneLoader::Load(world, GameManager::kGameSceneName);
}

bool FirstStageReplayPending(const engine::World& world) {
  // A hand-off already marked for destruction no longer counts as pending.
  for (FirstStageReplay* handOff : world.FindObjectsOfType<FirstStageReplay>())
    if (!handOff->gameObject().destroyPending()) return true;
  return false;
}

void EndFirstStageReplay(engine::World& world) { DropHandOff(world); }

}  // namespace game
