#pragma once
// A gate's design asset, shared by every gate built from it: the gate's side and the amount it
// adds or takes.
#include <memory>

namespace game {

struct Gate_Data {
  /// The gate's side: true angel, false devil.
  bool gateType = true;
  /// The amount the gate adds for a player of its side and takes from one of the other.
  int gateValue = 0;

  bool GateType() const { return gateType; }
  void set_GateType(bool value) { gateType = value; }
  int GateValue() const { return gateValue; }
};

using Gate_DataPtr = std::shared_ptr<Gate_Data>;

}  // namespace game
