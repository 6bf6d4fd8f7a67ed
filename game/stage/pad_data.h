#pragma once
// A pad's design asset: its designed side. The two values are kept with the asset; the pad's
// tick always moves the side value by Player::kPadTickValue.
#include <memory>

namespace game {

struct Pad_Data {
  /// The designed side: true angel, false devil.
  bool padType = true;
  int padValue_pos = 0;
  int padValue_neg = 0;

  bool PadType() const { return padType; }
  void set_PadType(bool value) { padType = value; }
  int PadValue_Pos() const { return padValue_pos; }
  int PadValue_Neg() const { return padValue_neg; }
};

using Pad_DataPtr = std::shared_ptr<Pad_Data>;

}  // namespace game
