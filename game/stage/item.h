#pragma once
// A one-use item on the track: it gives its positive value to a player of its side and takes
// its negative value from one of the other, then disappears. Child 0 is its angel look, child 1
// its devil look.
#include "engine/core/world.h"
#include "game/stage/item_basic.h"

namespace game {

class Item : public engine::Behaviour {
 public:
  Item_BasicPtr itemData;
  /// The item's current side.
  bool current_State = false;

  /// Shows the look of `current_State`.
  void InitState();
  /// Flips the item's side and its look.
  void SwitchState();

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void HashState(engine::StateHasher& h) const override;
};

}  // namespace game
