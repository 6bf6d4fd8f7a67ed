/*
 * Runs the finish as one coroutine in three stages: set up the rush, wait until the player's
 * IsRush flag drops, then build the end layout and open the ending panel after a delay. This code
 * only raises IsRush; the code that breaks the walls has to clear it, or the wait goes on. Player
 * and runner are held as Refs across the waits and looked up again after each one, since either
 * may be destroyed in between.
 */
#include "game/stage/final.h"

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "game/running/demo_camera_controller.h"
#include "game/running/runner.h"
#include "game/stage/finish_confetti.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"

namespace game {

namespace {

constexpr int kHiddenAtFinishChild = 2;

DemoCameraController* CameraControllerOf(engine::Camera* camera) {
  return camera ? camera->GetComponent<DemoCameraController>() : nullptr;
}

}  // namespace

void Final::OnTriggerEnter(engine::Collider& other) {
  // Passes the collider on as a Ref, because the coroutine can outlive it.
  if (other.CompareTag("Player")) StartCoroutine(FinishSequence(&other));
}

engine::Routine Final::FinishSequence(engine::Ref<engine::Collider> playerCollider) {
  // The collider is a child of the character, which rides on the runner's root.
  engine::Collider* collider = playerCollider.get();
  engine::Transform* characterTransform = collider ? collider->transform().parent() : nullptr;
  engine::Transform* rootTransform = characterTransform ? characterTransform->parent() : nullptr;
  const engine::Ref<Player> player = characterTransform ? characterTransform->gameObject().GetComponent<Player>() : nullptr;
  const engine::Ref<Runner> runner = rootTransform ? rootTransform->gameObject().GetComponent<Runner>() : nullptr;
  // Both are required before anything is changed, so a wrongly built hierarchy leaves the run as
  // it was.
  if (!player || !runner) {
    engine::Debug::LogWarning("Final: the collider tagged Player has no character or no runner above it; no finish");
    co_return;
  }

  {
    // The plain references live only inside this block, which contains no wait; after a suspension
    // they could dangle.
    Player& p = *player;
    Runner& r = *runner;
    engine::Transform& body = p.transform();
    if (body.childCount() > kHiddenAtFinishChild) body.GetChild(kHiddenAtFinishChild)->gameObject().SetActive(false);
    // The value gathered during the run becomes the budget for the rush, so it must be copied
    // before the rush flag goes up.
    p.finishValue = p.sideValue;
    p.IsRush = true;
    r.IsHolding = true;
    // Down the middle of the track.
    if (engine::GameObject* running = r.RunningObject()) {
      // Only the sideways and forward offsets are cleared; the height stays, so the character does
      // not jump up or down.
      const engine::Vector3 local = running->transform().localPosition();
      running->transform().set_localPosition({0, local.y, 0});
    }
    r.SetSpeed(kRushSpeed);
    if (DemoCameraController* camera = CameraControllerOf(engine::Camera::main(world()))) camera->isRush = true;
  }

  // The walls end the rush. A character or runner that is gone meanwhile (the scene is being
  // left, or the run restarted) ends the sequence: there is no run left to finish.
  for (;;) {
    Player* p = player.get();
    Runner* r = runner.get();
    if (!p || !r) co_return;
    // Checked after the null test and before the wait, so a rush that is already over continues in
    // the same frame.
    if (!p->IsRush) break;
    co_await engine::NextFrame{};
  }

  {
    Player& p = *player;
    Runner& r = *runner;
    r.OnGameFinish();
    if (engine::AudioSource* audio = p.audio.get(); audio && p.ClapSound) audio->PlayOneShot(p.ClapSound);
    p.IsStart = false;

    // End layout: the designed layout moved to where the runner stopped, at the designed heights.
    engine::Camera* camera = engine::Camera::main(world());
    const engine::Transform* characterSpot = playerpos.get();
    if (characterSpot) {
      const engine::Vector3 stop = r.transform().position();
      const engine::Vector3 spot = characterSpot->position();
      // The shift moves the layout in x and z only. With the runner at (1, 0, 50) and the spot at
      // (0, 2, 10) it is (1, 0, 40), which puts the character at (1, 2, 50): at the runner's place
      // but the designed height. The camera gets the same shift, so the two keep their designed
      // distance.
      const engine::Vector3 shift{stop.x - spot.x, 0, stop.z - spot.z};
      if (const engine::Transform* cameraSpot = camerapos.get(); cameraSpot && camera) {
        camera->transform().set_position(cameraSpot->position() + shift);
        camera->transform().set_localRotation(cameraSpot->rotation());
      }
      p.transform().SetPositionAndRotation(spot + shift, characterSpot->rotation());
    } else {
      engine::Debug::LogWarning("Final: no character spot for the end layout; camera and character stay");
    }
    if (DemoCameraController* controller = CameraControllerOf(camera)) controller->SetEndCamera();

    if (engine::Animator* anim = p.anim.get()) anim->SetBool("Final", true);
    for (const engine::Ref<engine::ParticleSystem>& confetti : confetties)
      if (engine::ParticleSystem* effect = confetti.get()) effect->gameObject().SetActive(true);

    // Breaking the full number of walls plays the big confetti group, if one is registered; any
    // lower count plays the "Ascension" animation from its beginning instead.
    if (p.finishWallHitCount >= Player::kMaxFinishWalls) {
      GameManager* gm = GameManager::Instance();
      engine::GameObject* group = gm ? gm->Confetties.get() : nullptr;
      if (auto* big = group ? group->GetComponent<FinishConfetti>() : nullptr) big->PlayConfetties();
    } else if (engine::Animator* anim = p.anim.get()) {
      anim->Play("Ascension", -1, 0);
    }
  }

  // Real time keeps this delay running even when the time scale is 0.
  co_await engine::WaitForSecondsRealtime{kEndingDelaySeconds};
  // The UI manager is looked up only now, after the wait, so a pointer from before cannot go
  // stale.
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->EndingUI, true);
}

}  // namespace game
