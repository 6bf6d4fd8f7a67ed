#pragma once
// The 3-D card pack the pack screen opens: a ribboned box whose animator takes the flags "Open",
// "Appear2" and "Appear3", and the three cards that rise out of it one by one.
//
// Structure the pack screen relies on: child 3 holds the card slots; its children 2, 3 and 4 are
// the slots, each with the card (child 0, a mesh whose first material shows the picture) and the
// frame of evolved cards (child 6). After the frame come two more sparkles and the "NEW!" badge;
// each slot's PackCardLook shines by the card's level and shows the badge.
#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace game::content {

engine::PrefabPtr MakeCardPackPrefab();

/// Plays the pack's reveal from its animator's flags: the lid flies off and the first card rises
/// on "Open", the second on "Appear2", the third on "Appear3".
class CardPackReveal : public engine::Behaviour {
 public:
  void Update() override;

 private:
  void Raise(int slot, float x);
  int shown_ = 0;
};

}  // namespace game::content
