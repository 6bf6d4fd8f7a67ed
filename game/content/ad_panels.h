#pragma once
// The advertisement manager's UI templates, registered as resources by name.
namespace engine {
class World;
}

namespace game::content {

/// The panel shown for a moment when a rewarded ad is asked for and none is ready.
inline constexpr const char* kLoadFailedPanelText = "The video is not ready yet.\nPlease try again in a moment.";

/// Registers "AD_LoadFailed": a canvas above the game's screens with a dimmed backdrop and a
/// small panel carrying kLoadFailedPanelText.
void RegisterAdTemplates(engine::World& world);

}  // namespace game::content
