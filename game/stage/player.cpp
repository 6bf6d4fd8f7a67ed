#include "game/stage/player.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"

namespace game {

void Player::Awake() { instance_ = this; }

void Player::Move_Start() {
  IsStart = true;
  engine::Debug::Log("시작");
}

void Player::Move_End() {
  IsStart = false;
  engine::Debug::Log("멈춰");
}

void Player::HashState(engine::StateHasher& h) const { h.Add(IsStart); }

}  // namespace game
