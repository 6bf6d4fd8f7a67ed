#include "game/stage/evolution_show.h"

#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/ease.h"
#include "game/stage/level_stamp.h"
#include "game/stage/player.h"
#include "game/shell/slow_motion.h"
#include "game/stage/ui_manager.h"

namespace game {

namespace {

engine::Material* MaterialOf(engine::GameObject* go) {
  auto* renderer = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer ? renderer->material().get() : nullptr;
}

bool AnyPanelOpen() {
  const UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  for (const auto* panel : {&ui->EndingUI, &ui->EndingUITwo, &ui->cardPackPanel, &ui->tradeEndingUI, &ui->ReviewPanel})
    if (const engine::GameObject* p = panel->get(); p && p->activeInHierarchy()) return true;
  return false;
}

}  // namespace

void EvolutionShow::Start() {
  if (const Player* player = gameObject().GetComponent<Player>()) seenEvolutions_ = player->evolutionCount();
  if (engine::GameObject* face = oldFace.get()) face->SetActive(false);
  lastPicture_ = Picture();
}

engine::TexturePtr EvolutionShow::Picture() const {
  engine::GameObject* picture = CardPictureElement(const_cast<engine::GameObject&>(gameObject()));
  engine::Material* material = MaterialOf(picture);
  return material ? material->mainTexture : nullptr;
}

bool EvolutionShow::ShowsNow(const Player& player) const {
  if (!player.IsStart || player.IsRush || player.gameOverCount() > 0) return false;
  // A full-screen ad in front sends the app to the background.
  if (world().applicationPaused()) return false;
  return !AnyPanelOpen();
}

void EvolutionShow::LateUpdate() {
  const Player* player = gameObject().GetComponent<Player>();
  if (player && player->evolutionCount() != seenEvolutions_) {
    // A boost starts two effects at once: they are one moment on screen.
    seenEvolutions_ = player->evolutionCount();
    if (ShowsNow(*player)) Play(*player);
  }
  // A frozen game holds the card where it is.
  if (turning() && world().time.timeScale() > 0) Turn(world().time.unscaledDeltaTime());
  // The picture of the last frame is what the card showed before a change in this one.
  if (!turning()) lastPicture_ = Picture();
}

void EvolutionShow::Play(const Player& player) {
  turnAge_ = 0;
  if (engine::Material* face = MaterialOf(oldFace.get())) face->mainTexture = lastPicture_;
  if (player.sideLevel < 1) return;
  ++shows_;
  SlowMotion::Of(world()).Begin(world());
  if (LevelStamp* stamp = world().FindObjectOfType<LevelStamp>()) stamp->Show(player.sideLevel, player.currentSide);
}

void EvolutionShow::Turn(float deltaTime) {
  turnAge_ += deltaTime;
  const bool away = turnAge_ < kTurnAwaySeconds;
  if (away) {
    angle_ = 90.0f * engine::EaseValue(engine::Ease::InQuad, turnAge_ / kTurnAwaySeconds);
  } else if (turnAge_ < kTurnAwaySeconds + kTurnBackSeconds) {
    // Edge-on, the card swaps faces and comes round from the other side.
    angle_ = -90.0f * (1.0f - engine::EaseValue(engine::Ease::OutBack, (turnAge_ - kTurnAwaySeconds) / kTurnBackSeconds));
  } else {
    angle_ = 0;
    turnAge_ = -1;
  }
  if (engine::GameObject* face = oldFace.get(); face && face->activeSelf() != (away && turning()))
    face->SetActive(away && turning());
  if (engine::GameObject* turned = card.get()) turned->transform().set_localRotation(engine::Quaternion::Euler(0, angle_, 0));
}

}  // namespace game
