/*
 * Waits frame by frame until the stage canvas is active and a navigator exists, hands it the
 * stored name once, then destroys its own object whether or not the screen opened. IsScreenName
 * lets a caller check a name's form beforehand.
 */
#include "game/cards/collection_opener.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/debug.h"
#include "game/cards/collection_navigator.h"
#include "game/stage/ui_manager.h"

namespace game {

bool CollectionOpener::IsScreenName(std::string_view name) {
  if (CollectionNavigator::ScreenNamed(name)) return true;
  for (std::string_view prefix : {std::string_view("detail:"), std::string_view("full:")}) {
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) continue;
    const std::string_view number = name.substr(prefix.size());
    // The cast matters: isdigit is undefined for a negative char.
    for (char c : number)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Six digits fit an int, so the later parse cannot overflow. Only the form is checked:
    // "detail:999999" passes here, yet OpenDetail may still refuse it.
    return number.size() <= 6;
  }
  return false;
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
