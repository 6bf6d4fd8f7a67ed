#pragma once
// One of the two gates at the head of the track, each for one side: the first one the
// character runs through fixes the side it plays, gives it its first 10, flips the track's
// objects when the stage was laid out for the other side, and sets that side's sky.
#include "engine/core/world.h"

namespace game {

class StartGate : public engine::Behaviour {
 public:
  /// The side value the chosen side starts with.
  static constexpr int kStartValue = 10;

  /// The side this gate chooses (true angel, false devil).
  bool startSide = true;

  /// The scene's sky becomes the start side's sky.
  void ChangeSkyBox();

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
