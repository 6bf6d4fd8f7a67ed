/*
 * Holds one world's list of top-level tween cores and steps it once per frame. Add and NewSequence
 * store a core and return a handle to it; AfterUpdate advances the stored cores, then erases those
 * that were killed or taken into a sequence. The kill methods remove nothing from the list, so
 * until that sweep it can still contain ended or nested cores, and each query here has to skip
 * them itself.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"

namespace engine {

TweenSystem::~TweenSystem() {
  // Handles may still lock a core for a moment; make sure nothing in it runs again.
  for (auto& core : tweens_) core->Drop();
}

TweenSystem& TweenSystem::Of(World& world) {
  if (TweenSystem* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find(const World& world) { return world.GetSystem<TweenSystem>(); }

void TweenSystem::AfterUpdate(World& world) {
  const double scaled = world.time.deltaTime();
  const double unscaled = world.time.unscaledDeltaTime();
  // Tweens created by callbacks during this pass wait for the next one; the copy keeps a core
  // alive while its callbacks run, even if the list grows.
  const std::size_t count = tweens_.size();
  // The loop goes by index because a callback may call Add, and the push_back can reallocate the
  // vector and invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> core = tweens_[i];
    // Tested right before the step, since an earlier callback in this same pass may have killed
    // this core or put it into a sequence.
    if (core->killed || core->nested) continue;
    core->Advance(core->unscaled ? unscaled : scaled);
  }
  // Erasing waits until the loop is over; doing it inside would shift later cores onto indexes
  // already passed.
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed || c->nested; });
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
  if (!core) return Tween();
  // The handle is made first because the move on the next line leaves `core` empty.
  Tween handle(core);
  tweens_.push_back(std::move(core));
  return handle;
}

Sequence TweenSystem::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Sequence handle(core);
  tweens_.push_back(std::move(core));
  return handle;
}

// Counts only the kills made here: if two cores match and the first one's OnKill ends the second,
// the result is 1. Tweens started by those callbacks are not in `matched` and survive, even under
// KillAll.
template <class Match>
int TweenSystem::KillMatching(Match match, bool complete) {
  // Collect first: the kill callbacks may start or kill other tweens.
  std::vector<std::shared_ptr<detail::TweenCore>> matched;
  for (auto& core : tweens_)
    if (!core->killed && !core->nested && match(*core)) matched.push_back(core);
  int killed = 0;
  for (auto& core : matched) {
    if (core->killed) continue;  // ended by an earlier one's callback
    core->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) {
    Debug::LogError("TweenSystem::Kill: no target given");
    return 0;
  }
  const ObjectId id = target->id();
  return KillMatching([id](const detail::TweenCore& c) { return c.hasTarget && c.target.id() == id; }, complete);
}

int TweenSystem::Kill(const Material* material, bool complete) {
  if (!material) {
    Debug::LogError("TweenSystem::Kill: no material given");
    return 0;
  }
  return KillMatching([material](const detail::TweenCore& c) { return c.dataKey == material; }, complete);
}

int TweenSystem::KillAll(bool complete) {
  return KillMatching([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  const ObjectId id = target->id();
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const std::shared_ptr<detail::TweenCore>& c) {
    return !c->killed && !c->nested && c->hasTarget && c->target.id() == id;
  });
}

bool TweenSystem::IsTweening(const Material* material) const {
  if (!material) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [material](const std::shared_ptr<detail::TweenCore>& c) {
    return !c->killed && !c->nested && c->dataKey == material;
  });
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<detail::TweenCore>& c) {
    return !c->killed && !c->nested;
  }));
}

}  // namespace engine
