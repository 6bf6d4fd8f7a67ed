#pragma once
// The picture show of an actual-image gate: every `changeImageTime` seconds of physics time the
// next of `actualImages` appears on the display of child 1 (a SpriteRenderer, or a MeshRenderer
// whose own material takes the picture's texture), round and round.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/sprite.h"

namespace game {

class ActualGate : public engine::Behaviour {
 public:
  std::vector<engine::SpritePtr> actualImages;
  /// Seconds each picture stays.
  float changeImageTime = 0;
  /// The next picture to show.
  int index = 0;

  void Start() override;
  void FixedUpdate() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void Show(const engine::SpritePtr& picture);

  float timer = 0;
};

}  // namespace game
