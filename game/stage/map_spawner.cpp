#include "game/stage/map_spawner.h"

#include "engine/core/debug.h"
#include "game/stage/game_manager.h"

namespace game {

void MapSpawner::Start() {
  GameManager* gm = GameManager::Instance();
  if (Maps.empty() || !gm) {
    engine::Debug::LogWarning("MapSpawner: no maps or no game manager; no scenery is placed");
    return;
  }
  const int stage = gm->StageNum;
  const int n = static_cast<int>(Maps.size());
  // A negative stage number is bad data; it still picks a map instead of indexing before the list.
  const int i = ((stage % n) + n) % n;
  world().Instantiate(Maps[static_cast<std::size_t>(i)]);

  if (i != 0 || stage <= 0) return;
  if (engine::GameObject* gate = world().Find(kMovingRewardGate)) gate->SetActive(false);
  engine::GameObject* parent = world().Find(kMovingRewardGateParent);
  if (parent && parent->transform().childCount() > 0) parent->transform().GetChild(0)->gameObject().SetActive(true);
}

}  // namespace game
