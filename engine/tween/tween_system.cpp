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
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> core = tweens_[i];
    if (core->killed || core->nested) continue;
    core->Advance(core->unscaled ? unscaled : scaled);
  }
  const std::size_t before = tweens_.size();
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed || c->nested; });
  if (tweens_.size() != before) {
    byTarget_.clear();
    byTargetValid_ = false;
  }
}

namespace {
std::uint64_t TargetKey(ObjectId id) { return static_cast<std::uint64_t>(id.index) << 32 | id.generation; }
}  // namespace

void TweenSystem::IndexByTarget(std::size_t position) {
  const detail::TweenCore& core = *tweens_[position];
  if (core.hasTarget) byTarget_.emplace_back(TargetKey(core.target.id()), position);
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
  if (!core) return Tween();
  Tween handle(core);
  tweens_.push_back(std::move(core));
  if (byTargetValid_) IndexByTarget(tweens_.size() - 1);
  return handle;
}

Sequence TweenSystem::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Sequence handle(core);
  tweens_.push_back(std::move(core));
  if (byTargetValid_) IndexByTarget(tweens_.size() - 1);
  return handle;
}

template <class Match>
int TweenSystem::KillMatching(Match match, bool complete) {
  // Collect first: the kill callbacks may start or kill other tweens.
  std::vector<std::shared_ptr<detail::TweenCore>> matched;
  for (auto& core : tweens_)
    if (!core->killed && !core->nested && match(*core)) matched.push_back(core);
  return KillCores(matched, complete);
}

int TweenSystem::KillCores(const std::vector<std::shared_ptr<detail::TweenCore>>& matched, bool complete) {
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
  if (!byTargetValid_ || byTargetRetargets_ != detail::TweenCore::retargets) {
    byTarget_.clear();
    for (std::size_t i = 0; i < tweens_.size(); ++i) IndexByTarget(i);
    std::sort(byTarget_.begin(), byTarget_.end());
    byTargetSorted_ = byTarget_.size();
    byTargetValid_ = true;
    byTargetRetargets_ = detail::TweenCore::retargets;
  }
  // Kills between adds (a callback that starts tweens on others) look through a short tail;
  // merging it once it grows keeps both the lookups and the merges cheap.
  constexpr std::size_t kUnsortedTail = 64;
  if (byTarget_.size() - byTargetSorted_ > kUnsortedTail) {
    const auto middle = byTarget_.begin() + static_cast<std::ptrdiff_t>(byTargetSorted_);
    std::sort(middle, byTarget_.end());
    std::inplace_merge(byTarget_.begin(), middle, byTarget_.end());
    byTargetSorted_ = byTarget_.size();
  }
  const ObjectId id = target->id();
  const std::uint64_t key = TargetKey(id);
  // Collect first: the kill callbacks may start or kill other tweens (and so grow the index).
  // The index keeps every core it was given; which ones still match is checked here. The sorted
  // front's matches come first: the tail's positions are all later, so this is creation order.
  std::vector<std::shared_ptr<detail::TweenCore>> matched;
  auto take = [&](std::size_t position) {
    const auto& core = tweens_[position];
    if (!core->killed && !core->nested && core->hasTarget && core->target.id() == id) matched.push_back(core);
  };
  const auto sortedEnd = byTarget_.begin() + static_cast<std::ptrdiff_t>(byTargetSorted_);
  for (auto it = std::lower_bound(byTarget_.begin(), sortedEnd, std::pair<std::uint64_t, std::size_t>{key, 0});
       it != sortedEnd && it->first == key; ++it)
    take(it->second);
  for (auto it = sortedEnd; it != byTarget_.end(); ++it)
    if (it->first == key) take(it->second);
  return KillCores(matched, complete);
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
