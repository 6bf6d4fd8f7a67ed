/*
 * Start takes side and value from the design asset and dresses the gate; SwitchState changes the
 * side later and dresses it again. A contact either changes the player's side value at once or
 * registers a grant method and shows an ad, whose completion calls that method. The boost flag is
 * tested before the actual-image flag in Start, SwitchState and OnTriggerEnter, so it wins if both
 * are set.
 */
#include "game/stage/gate.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/physics/collider.h"
#include "engine/render/text_mesh.h"
#include "game/shell/ad_mob.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

namespace {

void SetFirstMaterial(engine::Renderer* renderer, const engine::MaterialPtr& material) {
  // A missing look material keeps the designed one rather than blanking the gate.
  if (renderer && material) renderer->set_sharedMaterial(material);
}

}  // namespace

void Gate::Start() {
  if (!isRealReward) {
    // Without data the side stays devil and the value 0, and OnTriggerEnter skips the gate as
    // well.
    if (gateData) {
      _side = gateData->GateType();
      _value = gateData->GateValue();
    } else {
      engine::Debug::LogWarning(fmt::format("Gate \"{}\": no gate data; it gives nothing", gameObject().name()));
    }
  }
  if (isBoostReward) ApplyBoostLook();
  else if (!isRealReward) ApplySideLook();
}

void Gate::ApplySideLook() {
  SetLabel(std::to_string(_value));
  ApplyMaterials();
}

void Gate::ApplyBoostLook() {
  SetLabel(kBoostLabel);
  ApplyMaterials();
  if (engine::GameObject* looks = ChildAt(gameObject(), 4)) ShowSideLook(*looks, _side);
}

// Expects `_side` to be final, since both the model and the picture are chosen from it. A missing
// child or renderer skips just that part.
void Gate::ApplyMaterials() {
  SetFirstMaterial(gateModel.get(), _side ? goodMaterial : badMaterial);
  engine::GameObject* picture = ChildAt(gameObject(), 2);
  SetFirstMaterial(picture ? picture->GetComponent<engine::MeshRenderer>() : nullptr,
                   _side ? goodImgMaterial : badImgMaterial);
}

void Gate::SetLabel(const std::string& text) {
  engine::GameObject* holder = ChildAt(gameObject(), 0);
  if (engine::TextMesh* label = holder ? holder->GetComponentInChildren<engine::TextMesh>(true) : nullptr)
    label->text = text;
}

void Gate::SwitchState() {
  _side = !_side;
  if (isBoostReward) {
    // Overrides the flip above, so repeated switches settle on the player's side. Without a player
    // the plain flip stands.
    if (Player* character = Player::Instance()) _side = character->choicedSide;
    ApplyBoostLook();
    return;
  }
  // An actual-image gate has no side of its own: its designed label and pictures stay.
  if (isRealReward) return;
  ApplySideLook();
}

void Gate::OnTriggerEnter(engine::Collider& other) {
  Player* character = TouchingCharacter(other);
  if (!character) return;
  if (isBoostReward) {
    AskForReward(&Gate::GainBoostReward);
  } else if (isRealReward) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
      engine::Debug::LogWarning("Gate: no game manager; the actual-image gate gives nothing");
    } else if (gm->StageNum == 0) {
      character->ActiveActualImg();
    } else {
      AskForReward(&Gate::GainActualReward);
    }
  } else if (gateData) {
    const int v = gateData->GateValue();
    // The sign comes from the chosen side, but the side passed on is the gate's. With value 10, an
    // angel gate gives +10 to a player who chose angel and -10 to one who chose devil, both marked
    // as angel.
    character->AddSideValue(_side == character->choicedSide ? v : -v, _side);
  }
}

// `grant` is the method to run on completion, which lets both reward kinds share one path.
void Gate::AskForReward(void (Gate::*grant)()) {
  ADMob* ads = ADMob::Instance();
  if (!ads) {
    engine::Debug::LogWarning("Gate: no advertisement manager; the reward is not offered");
    return;
  }
  // Bound to this gate: an ad that completes after the gate is gone grants nothing.
  ads->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, grant));
  ads->ShowRewardedAd();
}

void Gate::GainBoostReward() {
  // The player is looked up on completion, because it may be gone by the time the ad ends.
  if (Player* character = Player::Instance()) character->BoostCharacter();
}

void Gate::GainActualReward() {
  if (Player* character = Player::Instance()) character->ActiveActualImg();
}

void Gate::HashState(engine::StateHasher& h) const {
  h.Add(_side);
  h.Add(_value);
}

}  // namespace game
