#pragma once
// Shows an enemy's health over its head, so the player sees the shots count.
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/running/enemy.h"

namespace game::content {

class EnemyHealthLabel : public engine::Behaviour {
 public:
  engine::Ref<Enemy> enemy;
  engine::Ref<engine::TextMesh> label;

  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace game::content
