#include "game/stage/steer_hand.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/running/horizontal_movement.h"
#include "game/running/running_manager.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"

namespace game {
namespace {

// Eased 0 -> 1 over [0, 1]; arithmetic only, so every build slides the hand alike.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// The steering sits on the runner's root, the parent of the character's object.
bool FingerDown(const Player& player) {
  const engine::Transform* root = player.transform().parent();
  const auto* steering = root ? root->gameObject().GetComponent<HorizontalMovement>() : nullptr;
  return steering && steering->_isTouching;
}

}  // namespace

float SteerHand::SlideOffset(float seconds) {
  // Middle -> right -> middle -> left -> middle, easing at both ends.
  float t = seconds / kSlideSeconds;
  t -= std::floor(t);
  const float u = t < 0.25f ? 0.5f + 2 * t : t < 0.75f ? 1.5f - 2 * t : 2 * t - 1.5f;  // 0.5 -> 1 -> 0 -> 0.5
  return kSlideHalfWidth * (2 * Smooth(u) - 1);
}

bool SteerHand::shown() const {
  const engine::GameObject* h = hand.get();
  return h && h->activeSelf();
}

void SteerHand::Start() {
  if (engine::GameObject* h = hand.get()) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&h->transform())) {
      restX_ = rect->anchoredPosition().x;
      hasRest_ = true;
    }
  }
}

void SteerHand::Place(float offset) {
  engine::GameObject* h = hand.get();
  auto* rect = h && hasRest_ ? dynamic_cast<engine::RectTransform*>(&h->transform()) : nullptr;
  if (rect) rect->set_anchoredPosition({restX_ + offset, rect->anchoredPosition().y});
}

void SteerHand::LateUpdate() {
  engine::GameObject* h = hand.get();
  if (!h) return;
  const RunningManager* run = manager.get();
  const GameManager* gm = GameManager::Instance();
  const Player* player = Player::Instance();
  const bool running = run && run->GameState() == RunningGameState::Running;
  if (running != running_) {
    // Each run starts afresh: the character starts in the middle of the road.
    running_ = running;
    steered_ = false;
    runSeconds_ = 0;
    sinceSteer_ = 0;
    lastSteerX_ = 0;
  }
  const float dt = world().time.deltaTime();
  if (running && player) {
    const float x = player->transform().localPosition().x;
    if (std::fabs(x - lastSteerX_) > kSteerDistance) {
      steered_ = true;
      lastSteerX_ = x;
      sinceSteer_ = 0;
    } else if (!FingerDown(*player)) {
      // A finger held still keeps a lane on purpose: only time without one counts as idle.
      sinceSteer_ += dt;
    }
    runSeconds_ += dt;
  }

  bool show = running && gm && player && player->IsStart && !player->IsRush;
  if (show) {
    const bool intro = gm->StageNum == kIntroStage && !steered_ && runSeconds_ < kIntroSeconds;
    const bool idle = gm->StageNum <= kLastIdleStage && sinceSteer_ >= kIdleSeconds;
    show = intro || idle;
  }
  for (const auto& panel : panels)
    if (const engine::GameObject* p = panel.get(); p && p->activeInHierarchy()) show = false;

  if (show) {
    // Each showing starts from the middle.
    if (!h->activeSelf()) slideSeconds_ = 0;
    Place(SlideOffset(slideSeconds_));
    slideSeconds_ += dt;
    if (slideSeconds_ >= 1000 * kSlideSeconds) slideSeconds_ = 0;
  }
  if (h->activeSelf() != show) h->SetActive(show);
}

}  // namespace game
