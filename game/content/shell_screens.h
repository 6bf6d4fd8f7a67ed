#pragma once
// The app shell's screens, built in code: the loading scene (build index 0, "LoadingScene"), the
// loading overlay template "LoadingUI_Prefab", the connection alert template
// "Popup_ConnectionAlert", and the settings screen with its pause button for the stage screen.
#include "engine/core/world.h"

namespace game {
class SettingsScreen;
}

namespace game::content {

inline constexpr const char* kLoadingSceneName = "LoadingScene";

/// Registers "LoadingUI_Prefab" and "Popup_ConnectionAlert".
void RegisterShellTemplates(engine::World& world);
/// The loading screen: its loader, the consent flow it waits for, and the consent error popup.
void BuildLoadingScene(engine::World& world);
/// The game scene's background tune: a soft loop on a source tagged "Music" (the music switch).
void AddMusic(engine::World& world);
/// The pause button at the top right of `canvas` and the settings screen it opens.
SettingsScreen* BuildSettingsScreen(engine::World& world, engine::Transform& canvas);

}  // namespace game::content
