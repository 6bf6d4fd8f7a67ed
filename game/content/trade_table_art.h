#pragma once
// The trading table's 3-D pieces: the table, the cards and scam cards (rigid bodies), the
// opponent with its arm, buttons and faces, and the player's arm.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace game::content::trade_art {

/// Table top at this height.
inline constexpr float kTableTop = -25.0f;
inline constexpr float kTableCentreZ = 1.0f;
inline constexpr float kTableSize = 12.0f;

/// The turning table: a static box collider with its felt and rims.
engine::GameObject* BuildTable(engine::World& world);
/// A wide floor under the table: what leaves the table comes to rest somewhere in view.
void BuildFloor(engine::World& world);

/// A card: child 0 is the face (its own material takes the picture), child 1 the back.
engine::PrefabPtr MakeCardPrefab(const char* name);
/// The scam card: a card whose back reads "SCAM!" (seen once the reveal flips it).
engine::PrefabPtr MakeScamCardPrefab(const char* name);

struct Opponent {
  engine::GameObject* root;
  engine::Animator* arm;
  std::array<engine::Animator*, 3> buttons;  // 0 Deny, 1 Nego, 2 Deal
  std::array<engine::GameObject*, 3> angry;
  std::array<engine::GameObject*, 3> smile;
};
Opponent BuildOpponent(engine::World& world);
/// The player's three buttons on the near edge (0 Deny, 1 Nego, 2 Deal): the screen's buttons
/// press them.
std::array<engine::Animator*, 3> BuildPlayerButtons(engine::World& world);
/// The player's arm at the near edge.
engine::Animator* BuildPlayerArm(engine::World& world);
/// The controller of a button: "Push" presses it.
engine::AnimatorControllerPtr ButtonController();

}  // namespace game::content::trade_art
