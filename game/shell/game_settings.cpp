/*
 * Keeps the player's switches as a system of the world, backed by one JSON string in the save
 * store. Of creates the system on first request, decodes what was saved and hooks scene loads; Set
 * replaces the values, writes them and calls Apply, which turns them into mute flags. Without a
 * store the values last only as long as the world's system.
 */
#include "game/shell/game_settings.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/game_services.h"
#include "platform/save/save_store.h"

namespace game {

GameSettings& GameSettings::Of(engine::World& world) {
  if (GameSettings* settings = world.GetSystem<GameSettings>()) return *settings;
  GameSettings& settings = world.AddSystem<GameSettings>();
  // With no saved key the defaults stand, and Decode's warning is kept for text that really is
  // damaged.
  if (platform::SaveStore* store = GameServices::SaveOf(world); store && store->KeyExists(kSaveKey))
    settings.values_ = Decode(store->LoadOr<std::string>(kSaveKey, std::string()));
  // Every scene that comes later plays its sounds as the player set them.
  world.sceneManager.sceneLoaded.Add([&world](engine::Scene, engine::LoadSceneMode) {
    if (GameSettings* s = world.GetSystem<GameSettings>()) s->Apply(world);
  });
  settings.Apply(world);
  return settings;
}

void GameSettings::Set(engine::World& world, Values values) {
  values_ = values;
  if (platform::SaveStore* store = GameServices::SaveOf(world)) store->Save(kSaveKey, Encode(values_));
  Apply(world);
}

void GameSettings::Apply(engine::World& world) const {
  // With music off and sound on, a source tagged "Music" gets mute = true and the others get mute
  // = false.
  for (engine::AudioSource* source : world.FindObjectsOfType<engine::AudioSource>(true))
    source->mute = source->tag() == kMusicTag ? !values_.music : !values_.sound;
}

std::string GameSettings::Encode(const Values& values) {
  return nlohmann::json{{"sound", values.sound}, {"music", values.music}, {"haptics", values.haptics}}.dump();
}

GameSettings::Values GameSettings::Decode(const std::string& text) {
  Values values;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so the one check below catches both broken text and valid JSON of another kind.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    engine::Debug::LogWarning(fmt::format("The saved {} cannot be read; every setting is on", kSaveKey));
    return values;
  }
  auto read = [&](const char* field, bool& out) {
    auto it = parsed.find(field);
    // An absent field keeps its default without a warning: {"music":false} turns music off and
    // leaves the other two on.
    if (it == parsed.end()) return;
    if (it->is_boolean()) {
      out = it->get<bool>();
    } else {
      engine::Debug::LogWarning(fmt::format("The saved {} has a {} that is not true or false; it stays on", kSaveKey, field));
    }
  };
  read("sound", values.sound);
  read("music", values.music);
  read("haptics", values.haptics);
  return values;
}

}  // namespace game
