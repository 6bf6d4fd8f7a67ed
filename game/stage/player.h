#pragma once
// The running character. For now it carries the start flag that gates the runner; its side,
// levels and evolution rules grow here.
#include "engine/core/world.h"

namespace game {

class Player : public engine::Behaviour {
 public:
  /// The live character, or null once it is gone. The character registers itself on creation.
  static Player* Instance() { return instance_.get(); }

  /// The runner advances only while this is true.
  bool IsStart = true;

  void StartTouch() { IsStart = true; }
  void Move_Start();
  void Move_End();

  void Awake() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  static inline engine::Ref<Player> instance_;
};

}  // namespace game
