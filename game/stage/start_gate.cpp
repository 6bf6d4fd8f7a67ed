#include "game/stage/start_gate.h"

#include "engine/core/debug.h"
#include "engine/physics/collider.h"
#include "engine/render/render_settings.h"
#include "game/running/track_factory.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

void StartGate::OnTriggerEnter(engine::Collider& other) {
  Player* character = TouchingCharacter(other);
  // The first start gate decides; the other one is passed without effect.
  if (!character || character->isSideSelected) return;

  character->choicedSide = startSide;
  character->currentSide = startSide;
  // Choosing a side plays no evolution effect of its own: the first 10 plays one through the
  // level calculation when it already passes the first threshold, and that is the only one.
  character->AddSideValue(kStartValue, startSide);

  GameManager* gm = GameManager::Instance();
  TrackFactory* factory = gm ? gm->trackFactory.get() : nullptr;
  if (!factory) {
    engine::Debug::LogWarning("StartGate: no track factory; the track's objects are not flipped");
  } else if (startSide != factory->GetTrackBasicType(gm->StageNum)) {
    factory->SwitchSide();
  }
  character->isSideSelected = true;
  ChangeSkyBox();
  PlayHaptic(1);
}

void StartGate::ChangeSkyBox() {
  GameManager* gm = GameManager::Instance();
  engine::MaterialPtr sky = gm ? gm->GetSkyBoxMat(startSide) : nullptr;
  if (!sky) {
    engine::Debug::LogWarning("StartGate: no sky material for the chosen side; the sky is kept");
    return;
  }
  engine::RenderSettings::Of(world()).skybox = std::move(sky);
}

}  // namespace game
