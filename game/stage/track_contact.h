#pragma once
// What the track's trigger objects (gates, items, pads, gems, traps, ramps) share: who touched
// them, their children by position, their side looks and the game manager's haptics.
#include "engine/core/world.h"

namespace engine {
class Collider;
}

namespace game {

class Player;

/// The tag of the character's collider child; every track object reacts to it alone.
inline constexpr const char* kPlayerTag = "Player";

/// The character behind a contact: the Player on the parent of a collider tagged "Player", or
/// the live character when that parent has none. Null for any other collider.
Player* TouchingCharacter(const engine::Collider& other);

/// Child `index` of `object`, or null when it has no such child.
engine::GameObject* ChildAt(const engine::GameObject& object, int index);

/// Shows the side's look: child 0 for the angel side (true), child 1 for the devil side, and
/// hides the other. Missing children are skipped.
void ShowSideLook(const engine::GameObject& object, bool side);

/// A haptic impact through the game manager when the scene has one (0 light, 1 medium, 2 heavy).
void PlayHaptic(int strength);

}  // namespace game
