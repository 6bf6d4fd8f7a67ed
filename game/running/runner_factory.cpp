/*
 * Clones a runner on Ready and wires it to the manager and track found on this object.
 * InitRunnerFactory has to run before Ready is raised, because CreateRunner takes the start node
 * and the manager from the stored references. Repeated calls keep a single subscription, so one
 * Ready gives one runner.
 */
#include "game/running/runner_factory.h"

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "game/running/runner.h"
#include "game/running/running_manager.h"

namespace game {

void RunnerFactory::InitRunnerFactory() {
  auto* manager = GetComponent<IRunningManager<RunningGameState>>();
  if (!manager) {
    engine::Debug::LogWarning("RunnerFactory: RunningManager를 찾을 수 없어 새로 추가합니다.");
    manager = gameObject().AddComponent<RunningManager>();
  }
  // A different manager means the old subscription goes and the flag drops, so the block below
  // subscribes to the new one.
  if (_manager.get() != manager) {
    if (auto* old = _manager.get()) old->OnStateChanged().RemoveMember(this, &RunnerFactory::OnStateChanged);
    subscribed_ = false;
  }
  _manager = manager;
  if (!subscribed_) {
    manager->OnStateChanged().AddMember(this, &RunnerFactory::OnStateChanged);
    subscribed_ = true;
  }
  auto* track = GetComponent<ITrackPath>();
  if (!track) {
    engine::Debug::LogWarning("RunnerFactory: Track을 찾을 수 없습니다.");
    return;
  }
  _track = track;
}

void RunnerFactory::OnStateChanged(RunningGameState state) {
  if (state == RunningGameState::Ready) CreateRunner();
}

engine::GameObject* RunnerFactory::CreateRunner() {
  if (!runnerPrefab) {
    engine::Debug::LogWarning("RunnerFactory: Runner 템플릿이 지정되지 않았습니다.");
    return nullptr;
  }
  ITrackPath* track = _track.get();
  ITrackNode* start = track ? track->GetStartNode() : nullptr;
  engine::GameObject* clone = world().Instantiate(runnerPrefab);
  if (!clone) return nullptr;
  // Placed before the camera is attached: the camera keeps its world pose at that moment, so
  // moving the clone later would drag it along.
  if (start) clone->transform().set_position(start->Position() + engine::Vector3{0, Runner::kNodeLift, 0});
  if (auto* runner = clone->GetComponent<Runner>()) runner->Initialize(_manager.get(), track);
  // The camera rides on the runner from now on, keeping where it is in the world.
  if (engine::Camera* cam = engine::Camera::main(world())) cam->transform().SetParent(&clone->transform(), true);
  return clone;
}

void RunnerFactory::OnDestroy() {
  if (auto* m = _manager.get(); m && subscribed_) m->OnStateChanged().RemoveMember(this, &RunnerFactory::OnStateChanged);
}

}  // namespace game
