#include "game/content/steer_hand_screen.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/content/art/steer_hand_art.h"
#include "game/content/ui_kit.h"
#include "game/running/running_manager.h"
#include "game/stage/steer_hand.h"

namespace game::content {

SteerHand* BuildSteerHand(engine::World& w, engine::GameObject& canvas, RunningManager* run,
                          const std::vector<engine::GameObject*>& panels) {
  // Painted once: every load of the game scene builds the screen again.
  static const engine::SpritePtr sprite = engine::Sprite::Create(art::PaintSteerHand());
  engine::GameObject* hand = ui_kit::Box(w, &canvas.transform(), "SteerHand", {0.5f, 0}, {0, kSteerHandBottom},
                                         {art::kSteerHandWidth, art::kSteerHandHeight}, engine::Color::white());
  auto* image = hand->GetComponent<engine::Image>();
  image->sprite = sprite;
  // The hand shows the drag; a finger on it steers as anywhere else.
  image->raycastTarget = false;
  hand->SetActive(false);
  auto* steer = canvas.AddComponent<SteerHand>();
  steer->hand = hand;
  steer->manager = run;
  for (engine::GameObject* panel : panels)
    if (panel) steer->panels.emplace_back(panel);
  return steer;
}

}  // namespace game::content
