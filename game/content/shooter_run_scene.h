#pragma once
// The developer scene "ShooterRun": a shooter route on the running spine, with the card
// character as the runner (carrying its money), the track objects of the shooter templates, the
// money counter and the guns line on the screen, and the start button. With autoplay the shooter
// bot plays one run and ends the program.
#include <memory>

#include "engine/core/world.h"
#include "game/content/card_content.h"
#include "game/running/track_database.h"

namespace game::content {

inline constexpr const char* kShooterRunSceneName = "ShooterRun";

/// `shooterTracks`: the tracks file's shooter runs; `cards`: where the character's pictures come
/// from (a girl per route; none leaves the card blank); `stage`: the route to play (0-based).
void BuildShooterRunScene(engine::World& world, std::shared_ptr<const TrackDatabase> shooterTracks,
                          std::shared_ptr<const CardContent> cards, int stage, bool autoplay);

/// The card character's runner with the money counter on its root.
engine::PrefabPtr MakeShooterRunnerPrefab();

}  // namespace game::content
