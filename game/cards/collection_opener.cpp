#include "game/cards/collection_opener.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/debug.h"
#include "game/cards/collection_navigator.h"
#include "game/stage/ui_manager.h"

namespace game {

bool CollectionOpener::IsScreenName(std::string_view name) {
  if (CollectionNavigator::ScreenNamed(name)) return true;
  constexpr std::string_view kDetail = "detail:";
  if (name.substr(0, kDetail.size()) != kDetail || name.size() == kDetail.size()) return false;
  for (char c : name.substr(kDetail.size()))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return name.size() - kDetail.size() <= 6;
}

CollectionOpener* CollectionOpener::Spawn(engine::World& world, std::string screen) {
  engine::GameObject* go = world.CreateGameObject("CollectionOpener");
  world.DontDestroyOnLoad(go);
  auto* opener = go->AddComponent<CollectionOpener>();
  opener->screen = std::move(screen);
  return opener;
}

void CollectionOpener::Update() {
  // The stage screen shows once the scene has loaded; the collection opens over it.
  UIManager* ui = UIManager::Instance();
  CollectionNavigator* nav = CollectionNavigator::Find(world());
  if (!ui || !nav || !ui->canvas || !ui->canvas->activeInHierarchy()) return;
  if (nav->OpenByName(screen)) engine::Debug::Log(fmt::format("Collection: opened {}", screen));
  else engine::Debug::LogWarning(fmt::format("Collection: cannot open \"{}\"", screen));
  world().Destroy(&gameObject());
}

}  // namespace game
