/*
 * Moves the runner's root along the track, one step per fixed update, while a run is on. The
 * manager's state event drives it: Running picks the start node and the first target, Run steps
 * towards that target, and each arrival chains to the next node through SetNextNode. At the end
 * node it asks the manager for Finished, which comes back through OnStateChanged and stops the
 * movement. Initialize must come first, since the track and the subscription are set there.
 */
#include "game/running/runner.h"

#include "engine/core/state_hash.h"
#include "game/stage/player.h"

namespace game {
namespace {
engine::Vector3 Lifted(const ITrackNode& node) { return node.Position() + engine::Vector3{0, Runner::kNodeLift, 0}; }
}  // namespace

engine::Vector3 Runner::RunningPosition() const {
  engine::GameObject* ro = runningObject.get();
  return ro ? ro->transform().position() : transform().position();
}

void Runner::Initialize(IRunningManager<RunningGameState>* manager, ITrackPath* track) {
  _manager = manager;
  if (manager) manager->OnStateChanged().AddMember(this, &Runner::OnStateChanged);
  _track = track;
  if (manager && manager->GameState() == RunningGameState::Initialize) world().Destroy(&gameObject());
}

void Runner::Start() {
  if (auto* c = GetComponent<IHorizontalMovement>()) _controller = c;
}

void Runner::OnDestroy() {
  if (auto* m = _manager.get()) m->OnStateChanged().RemoveMember(this, &Runner::OnStateChanged);
}

void Runner::OnStateChanged(RunningGameState state) {
  switch (state) {
    // A rebuild removes this runner; the factory clones a new one at the next Ready.
    case RunningGameState::Initialize: world().Destroy(&gameObject()); return;
    case RunningGameState::Ready: return;
    case RunningGameState::Running: OnGameStart(); return;
    case RunningGameState::Finished:
      _nextNode = nullptr;
      _isRunning = false;
      return;
  }
  ThrowStateOutOfRange(state);
}

void Runner::OnGameStart() {
  _isRunning = true;
  ITrackPath* track = _track.get();
  ITrackNode* start = track ? track->GetStartNode() : nullptr;
  // _lastNode must be set before SetNextNode, which measures the leg from it.
  _lastNode = start;
  if (!start) return;
  if (auto* c = _controller.get()) c->SetMaxDistance(start->Width());
  // A start node without successors gives the runner nowhere to go: it stays at the start.
  SetNextNode(start->NextNodes().empty() ? nullptr : start->NextNodes().front().get());
}

void Runner::SetNextNode(ITrackNode* node) {
  _nextNode = node;
  ITrackNode* last = _lastNode.get();
  _distance = (node && last) ? engine::Vector3::Distance(last->Position(), node->Position()) : 0.0f;
}

void Runner::OnGameFinish() {
  _nextNode = nullptr;
  _isRunning = false;
}

void Runner::FixedUpdate() {
  if (_isRunning) Run();
}

void Runner::Run() {
  ITrackNode* next = _nextNode.get();
  if (!next) return;
  // No character (none registered yet) means no start flag: the runner waits.
  Player* player = Player::Instance();
  if (!player || !player->IsStart) return;

  const engine::Vector3 target = Lifted(*next);
  const float step = speed * world().time.fixedDeltaTime();
  engine::Transform& t = transform();
  engine::Vector3 pos = t.position();
  const engine::Vector3 toTarget = target - pos;
  const float remaining = toTarget.magnitude();
  // Landing on the target when the step would reach it prevents overshoot, and the zero test keeps
  // the division below defined. At speed 8 and a 0.02 s step the root moves 0.16, so with 0.1
  // remaining it snaps.
  if (remaining == 0.0f || (step >= 0 && remaining <= step)) pos = target;
  else pos = pos + toTarget / remaining * step;
  t.set_position(pos);

  if (engine::Vector3::Distance(pos, target) < kArrivalDistance) {
    OnArrivalAtNode();
    return;
  }
  ITrackNode* last = _lastNode.get();
  if (!last || _distance <= 0) return;
  // d is measured to the node itself, not to the lifted target, so t stays below 1 - 0.5 / L.
  const float d = engine::Vector3::Distance(next->Position(), pos);
  // Halfway along a level leg of 10, d is sqrt(25 + 0.25) = 5.025 because of the lift, so tt is
  // about 0.4975.
  const float tt = 1.0f - d / _distance;
  t.set_rotation(engine::Quaternion::Slerp(last->Rotation(), next->Rotation(), tt));
}

void Runner::OnArrivalAtNode() {
  ITrackNode* arrived = _nextNode.get();
  _lastNode = _nextNode;
  if (!arrived) return;
  transform().set_position(Lifted(*arrived));
  if (auto* c = _controller.get()) c->SetMaxDistance(arrived->Width());
  ITrackPath* track = _track.get();
  if (track && track->IsEndNode(arrived)) {
    if (auto* m = _manager.get()) m->SetGameState(RunningGameState::Finished);
    // Also stops Run when no manager is left to announce the finish.
    _nextNode = nullptr;
    return;
  }
  SetNextNode(track ? track->GetNextNode(arrived) : nullptr);
}

void Runner::HashState(engine::StateHasher& h) const {
  h.Add(_isRunning);
  h.Add(speed);
  h.Add(IsHolding);
}

}  // namespace game
