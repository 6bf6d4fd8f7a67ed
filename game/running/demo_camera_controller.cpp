#include "game/running/demo_camera_controller.h"

#include "engine/render/camera.h"
#include "game/running/runner.h"

namespace game {

using engine::Quaternion;

void DemoCameraController::SetFieldOfView(float degrees) {
  if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = degrees;
}

void DemoCameraController::SetRushCam() {
  transform().set_localPosition({0, 2.925f, -4.35f});
  transform().set_localRotation(Quaternion::Euler(18.5f, 0, 0));
  SetFieldOfView(100);
}

void DemoCameraController::SetCamera() {
  transform().set_localPosition({0, 5, -5});
  transform().set_rotation(Quaternion::Euler(30, 0, 0));
  SetFieldOfView(70);
}

void DemoCameraController::SetEndCamera() {
  transform().set_localPosition({0, 3.925f, -4.35f});
  transform().set_localRotation(Quaternion::Euler(18.5f, 0, 0));
  SetFieldOfView(90);
  _target = nullptr;
}

void DemoCameraController::Start() {
  if (RunningManager* m = manager.get()) m->OnStateChanged().AddMember(this, &DemoCameraController::OnStateChanged);
  // A runner cloned before this camera was enabled (a scene built in one go) has not got the
  // camera on it: join it, so the start view below is taken from the runner.
  Runner* waiting = nullptr;
  for (Runner* r : world().FindObjectsOfType<Runner>())
    if (!r->gameObject().destroyPending()) waiting = r;
  if (waiting && !transform().parent()) transform().SetParent(&waiting->transform(), true);
  // The start view.
  transform().set_localPosition({0, 3.4f, -3.71f});
  transform().set_rotation(Quaternion::Euler(23.978f, 0, 0));
}

void DemoCameraController::OnDestroy() {
  if (RunningManager* m = manager.get()) m->OnStateChanged().RemoveMember(this, &DemoCameraController::OnStateChanged);
}

void DemoCameraController::LateUpdate() {
  engine::GameObject* target = _target.get();
  if (!target) return;
  if (isRush) {
    SetRushCam();
    return;
  }
  engine::Transform& t = target->transform();
  if (t.childCount() == 0) return;
  // The first child of the runner is the running object: the camera follows its sideways moves too.
  transform().set_position(t.children().front()->position() + t.rotation() * offset);
}

void DemoCameraController::OnStateChanged(RunningGameState state) {
  switch (state) {
    case RunningGameState::Initialize: _target = defaultPosition; return;
    case RunningGameState::Running: {
      Runner* found = nullptr;
      for (Runner* r : world().FindObjectsOfType<Runner>())
        if (!r->gameObject().destroyPending()) found = r;
      _target = found ? &found->gameObject() : nullptr;
      // The runner factory hangs the main camera on each new runner; one that missed it (see
      // Start) joins the runner here.
      if (found && transform().parent() != &found->transform()) transform().SetParent(&found->transform(), true);
      return;
    }
    case RunningGameState::Ready:
    case RunningGameState::Finished: return;
  }
  ThrowStateOutOfRange(state);
}

}  // namespace game
