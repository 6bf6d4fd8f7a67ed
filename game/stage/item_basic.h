#pragma once
// An item's design asset: its designed side and what it gives or takes.
#include <memory>

namespace game {

struct Item_Basic {
  /// The designed side: true angel, false devil.
  bool itemType = true;
  /// Added when the item is of the character's chosen side.
  int itemValue_pos = 0;
  /// Taken when it is of the other side.
  int itemValue_neg = 0;

  bool ItemType() const { return itemType; }
  void set_ItemType(bool value) { itemType = value; }
  int ItemValue_Pos() const { return itemValue_pos; }
  int ItemValue_Neg() const { return itemValue_neg; }
};

using Item_BasicPtr = std::shared_ptr<Item_Basic>;

}  // namespace game
