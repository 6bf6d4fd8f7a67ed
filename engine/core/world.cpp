// The loop. One call of Frame runs, in order:
//   1. a pending scene load or activation;  2. the input snapshot;  3. Start for new components;
//   4. physics steps from scaled time: FixedUpdate, the systems' physics step, routines waiting
//      for the step, pending destroys (after each step);
//   5. the main-thread queue, Update, routines waiting for a frame / seconds / a condition, the
//      systems' after-update (tweens), LateUpdate, pending destroys;
//   6. render (systems);  7. routines waiting for the end of the frame, pending destroys.
//
// Hook lists are iterated over a snapshot: behaviours that join during a phase are merged in at
// the start of the next one, behaviours torn down are nulled in place and compacted later, so no
// container is ever changed under a running loop.
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"

namespace engine {
namespace {

bool ByOrder(const Component* a, const Component* b) {
  auto order = [](const Component* c) {
    const Behaviour* beh = c->asBehaviour();
    return beh ? beh->executionOrder() : 0;
  };
  return order(a) < order(b);
}

// Parents come before their children and siblings keep their list order; lifecycle calls and the
// state hash both depend on this sequence.
void CollectDepthFirst(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectDepthFirst(child->gameObject(), out);
}

// Asks for every cache line of an object: the fields a loop reads are rarely on its first line.
void PrefetchObject(const void* object, std::size_t bytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto from = reinterpret_cast<std::uintptr_t>(object) & ~(kLine - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(object) + bytes;
  for (std::uintptr_t line = from; line < to; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// What a destroy reads of a component: the engine's fields (a behaviour's included).
constexpr std::size_t kComponentHead = sizeof(Behaviour);

// Children come before their parent. Ids are collected rather than pointers, because the handlers
// run from this list may free objects further along in it.
void CollectPostOrder(GameObject& root, std::vector<ObjectId>& out) {
  for (Transform* child : root.transform().children()) CollectPostOrder(child->gameObject(), out);
  out.push_back(root.id());
}

}  // namespace

// --- GameObject and Behaviour entry points that need the world ------------------------------

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : Object(Kind::GameObject), transform_(transform.get()), world_(&world) {
  set_name(std::move(name));
  transform->gameObject_ = this;
  transform->awakened_ = true;
  // Most objects carry the transform and up to three components: one block instead of three
  // regrowths (a long track builds and frees hundreds of thousands of these lists).
  components_.reserve(4);
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go in reverse order so the transform, the first one, is released last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) { world_->SetObjectActive(*this, active); }

void GameObject::RegisterComponent(Component* component, std::uint32_t hooks, int order) {
  if (Behaviour* b = component->behaviour_) {
    b->hooks_ = hooks;
    b->order_ = order;
  }
  world_->OnComponentAdded(*this, *component);
}

void Behaviour::set_enabled(bool enabled) { world().SetBehaviourEnabled(*this, enabled); }

Coroutine Behaviour::StartCoroutine(Routine routine) { return world().StartCoroutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(Coroutine routine) { world().routines().Stop(routine); }

void Behaviour::StopAllCoroutines() { world().routines().StopAll(this); }

// --- construction ----------------------------------------------------------------------------

World::World(WorldOptions options) : random(options.seed), routines_(time) {
  // Headless worlds wait for background loads, so the frame in which a scene activates does not
  // depend on thread timing.
  sceneManager.deterministicLoads = options.headless;
}

World::~World() {
  tearingDown_ = true;
  // Objects go first, while the routines and systems that their OnDisable and OnDestroy handlers
  // may use still exist.
  DestroyEverything(false);
  routines_.StopEverything();
  systems_.clear();
}

void World::DestroyEverything(bool keepPersistent) {
  // OnDestroy may create or destroy more objects; repeat until the set is stable.
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    // Iterates over a copy, because destroying roots and the handlers this triggers change roots_.
    // A round that finds no root to destroy ends the loop, and the limit of 16 stops handlers that
    // keep creating objects.
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
      if (keepPersistent && root->persistent_) continue;
      Destroy(root);
      any = true;
    }
    FlushDestroys();
    if (!any) break;
  }
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  return CreateGameObjectImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* World::CreateGameObjectImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  go->slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->building_ = buildDepth_ > 0;
  if (go->building_) buildBatch_.push_back(go);
  if (parent) {
    go->transform_->AttachTo(parent, -1);
    go->sceneHandle_ = parent->gameObject().sceneHandle_;
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    ++structureVersion_;
  } else {
    roots_.push_back(go);
    go->sceneHandle_ = currentSceneHandle_;
    go->activeInHierarchy_ = true;
  }
  return go;
}

void World::EndBuild() {
  // Builds nest, and only the outermost one releases the batch. An Instantiate inside a scene's
  // build thus wakes together with the rest of the scene.
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> batch;
  // Swapped out first, because Awake may start another build, which then fills a fresh batch. All
  // building_ flags are cleared before any call, since AwakeAndEnable skips objects that still
  // carry one.
  batch.swap(buildBatch_);
  for (GameObject* go : batch) go->building_ = false;
  RunLifecycle(batch);
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  BuildScope scope(*this);
  GameObject* root = prefab.Build(*this, parent);
  if (!root) Debug::LogError(fmt::format("Template '{}' built nothing", prefab.name()));
  return root;
}

GameObject* World::Instantiate(const PrefabPtr& prefab, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template to clone is missing");
    return nullptr;
  }
  return Instantiate(*prefab, parent);
}

GameObject* World::Instantiate(const PrefabPtr& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template to clone is missing");
    return nullptr;
  }
  BuildScope scope(*this);
  GameObject* root = prefab->Build(*this, parent);
  if (!root) {
    Debug::LogError(fmt::format("Template '{}' built nothing", prefab->name()));
    return nullptr;
  }
  // Placed while the build scope is still open, so Awake and OnEnable already see the requested
  // pose. The values are world values, even when a parent is given.
  root->transform().SetPositionAndRotation(position, rotation);
  return root;
}

// --- lifecycle -------------------------------------------------------------------------------

void World::OnComponentAdded(GameObject& owner, Component& component) {
  ++structureVersion_;
  if (Behaviour* b = component.behaviour_) b->sequence_ = nextSequence_++;
  if (buildDepth_ > 0) {
    // Added inside a build to an object that is already live: its lifecycle waits for the build.
    if (!owner.building_ && std::find(buildBatch_.begin(), buildBatch_.end(), &owner) == buildBatch_.end())
      buildBatch_.push_back(&owner);
    return;
  }
  if (owner.building_ || !owner.activeInHierarchy_ || owner.destroyPending_) return;
  AwakeAndEnable(component);
}

void World::RunLifecycle(const std::vector<GameObject*>& batch) {
  // Hierarchy order: depth first from each object of the batch whose parent is not in it.
  std::vector<GameObject*> ordered;
  // Only the topmost objects of the batch start a walk. For a batch of A, its child B and a
  // separate C, the walks from A and C give A, B, C. An object may still be reached twice when a
  // live object lies between it and a batch member above; the flags checked in AwakeAndEnable make
  // the second visit harmless.
  for (GameObject* go : batch) {
    Transform* p = go->transform().parent();
    bool parentInBatch = p && std::find(batch.begin(), batch.end(), &p->gameObject()) != batch.end();
    if (!parentInBatch) CollectDepthFirst(*go, ordered);
  }
  RunLifecycleFor(ordered);
}

void World::RunLifecycleFor(const std::vector<GameObject*>& ordered) {
  std::vector<Component*> components;
  for (GameObject* go : ordered) {
    if (!go->activeInHierarchy_ || go->building_ || go->destroyPending_) continue;
    for (auto& c : go->components_)
      if (!c->awakened_ || c->behaviour_) components.push_back(c.get());
  }
  std::stable_sort(components.begin(), components.end(), ByOrder);
  std::vector<ObjectId> ids;
  ids.reserve(components.size());
  for (Component* c : components) ids.push_back(c->id());
  for (ObjectId id : ids) {
    if (auto* c = static_cast<Component*>(Object::Resolve(id))) AwakeAndEnable(*c);
  }
}

void World::AwakeAndEnable(Component& c) {
  GameObject& go = *c.gameObject_;
  if (!go.activeInHierarchy_ || go.building_ || c.destroyPending_) return;
  Behaviour* b = c.behaviour_;
  ObjectId id = c.id();
  if (!c.awakened_) {
    c.awakened_ = true;
    if (b) b->Awake();
    if (!Object::Resolve(id)) return;
  }
  if (b && b->enabled_ && !b->live_ && go.activeInHierarchy_ && !b->destroyPending_) EnableNow(*b);
}

// live_ means OnEnable has run without a matching OnDisable; callable_ means hooks and Start may
// be called. They differ once destruction is pending: callable_ drops at once, while live_ stays
// set so that the teardown still sends OnDisable. OnEnable comes last because it may destroy the
// behaviour.
void World::EnableNow(Behaviour& b) {
  b.live_ = true;
  b.callable_ = !b.destroyPending_;
  QueueStart(b);
  b.OnEnable();
}

void World::DisableNow(Behaviour& b) {
  b.live_ = false;
  b.callable_ = false;
  b.OnDisable();
}

void World::QueueStart(Behaviour& b) {
  // A behaviour starts once in its life and waits in the queue at most once, however often it is
  // toggled before its turn.
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStarts_.push_back(b.id());
}

void World::RunPendingStarts() {
  // Start may create or enable further behaviours, which then wait in the emptied queue; the loop
  // continues until they have started too, within the same call.
  while (!pendingStarts_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingStarts_);
    std::vector<Behaviour*> ready;
    for (ObjectId id : batch) {
      auto* b = static_cast<Behaviour*>(Object::Resolve(id));
      if (!b) continue;
      // Cleared before the turn comes, so a behaviour that is skipped below because it is disabled
      // can be queued again by EnableNow.
      b->startQueued_ = false;
      if (!b->started_) ready.push_back(b);
    }
    std::stable_sort(ready.begin(), ready.end(), [](const Behaviour* a, const Behaviour* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    std::vector<ObjectId> ids;
    for (Behaviour* b : ready) ids.push_back(b->id());
    for (ObjectId id : ids) {
      auto* b = static_cast<Behaviour*>(Object::Resolve(id));
      // A behaviour disabled before its turn starts when it is next enabled.
      if (!b || !b->callable_ || b->started_) continue;
      b->started_ = true;
      b->Start();
      // Hook lists are joined only after Start has returned, so Update, FixedUpdate, LateUpdate
      // and the pause call do not reach a behaviour that has not started. It is resolved again
      // because Start may have destroyed it.
      if ((b = static_cast<Behaviour*>(Object::Resolve(id)))) AddToHookLists(*b);
    }
  }
}

void World::AddToHookLists(Behaviour& b) {
  // Registration happens once. Disabling leaves the entries in place, and RunHook skips them
  // through callable_, so toggling a behaviour costs no list work and keeps its position.
  if (b.listed_) return;
  b.listed_ = true;
  HookEntry e{&b, b.order_, b.sequence_};
  if (b.hooks_ & kHookUpdate) update_.pending.push_back(e);
  if (b.hooks_ & kHookFixedUpdate) fixedUpdate_.pending.push_back(e);
  if (b.hooks_ & kHookLateUpdate) lateUpdate_.pending.push_back(e);
  if (b.hooks_ & kHookApplicationPause) pause_.pending.push_back(e);
}

void World::MergePending(HookList& list) {
  if (list.pending.empty()) return;
  // Compares the copies stored in the entry, not the behaviour, so entries whose pointer was
  // nulled still sort correctly.
  auto less = [](const HookEntry& a, const HookEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  };
  std::sort(list.pending.begin(), list.pending.end(), less);
  std::size_t middle = list.entries.size();
  list.entries.insert(list.entries.end(), list.pending.begin(), list.pending.end());
  list.pending.clear();
  // Both halves are already sorted, so merging avoids sorting the full list again. Entries with
  // orders -5 and 0 and pending ones with 10 and -1 become -5, -1, 0, 10.
  std::inplace_merge(list.entries.begin(), list.entries.begin() + static_cast<std::ptrdiff_t>(middle),
                     list.entries.end(), less);
}

template <class Fn>
void World::RunHook(HookList& list, Fn&& call) {
  MergePending(list);
  // While this is above zero, DestroyBatch leaves the nulled entries in place, which keeps the
  // entries pointer and the count valid.
  ++hookDepth_;
  // Indexing, not iterators: nothing may be inserted during the loop, but entries may be nulled.
  const std::size_t n = list.entries.size();
  HookEntry* entries = list.entries.data();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = entries[i].behaviour;
    // Checked at each turn, so a behaviour disabled or marked for destruction by an earlier call
    // in the same loop is skipped.
    if (b && b->callable_) call(*b);
  }
  --hookDepth_;
}

// --- activation ------------------------------------------------------------------------------

void World::SetObjectActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  Transform* p = go.transform().parent();
  // Under an inactive parent only the object's own flag changes. The effective state stays false
  // and no calls are made until the parent becomes active.
  bool now = active && (!p || p->gameObject().activeInHierarchy_);
  if (now != go.activeInHierarchy_) Propagate(go, now);
}

void World::Propagate(GameObject& root, bool active) {
  // First every flag in the subtree, then the calls, so each call sees the final state.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    Transform* p = go->transform().parent();
    bool state = go->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (go != &root && state == go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = state;
    changed.push_back(go);
    auto& kids = go->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  if (active) {
    RunLifecycleFor(changed);
    return;
  }
  std::vector<Behaviour*> behaviours;
  for (GameObject* go : changed) {
    if (go->building_) continue;
    for (auto& c : go->components_)
      if (Behaviour* b = c->behaviour_) behaviours.push_back(b);
  }
  std::stable_sort(behaviours.begin(), behaviours.end(),
                   [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
  std::vector<ObjectId> ids;
  for (Behaviour* b : behaviours) ids.push_back(b->id());
  for (ObjectId id : ids) {
    auto* b = static_cast<Behaviour*>(Object::Resolve(id));
    if (!b) continue;
    routines_.StopAll(b);
    if (b->live_ && !b->gameObject_->activeInHierarchy_) DisableNow(*b);
  }
}

void World::SetBehaviourEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  // The flag is recorded even when no call can be made yet; AwakeAndEnable reads it later, when
  // the object becomes ready.
  b.enabled_ = enabled;
  GameObject& go = *b.gameObject_;
  if (!go.activeInHierarchy_ || go.building_ || !b.awakened_ || b.destroyPending_) return;
  if (enabled && !b.live_) EnableNow(b);
  else if (!enabled && b.live_) DisableNow(b);
}

Coroutine World::StartCoroutine(Behaviour& owner, Routine routine) {
  // Only the object has to be active; a disabled behaviour may still start routines. On refusal
  // the caller gets an empty handle.
  if (!owner.gameObject_->activeInHierarchy_ || owner.destroyPending_) {
    Debug::LogError(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive",
                                owner.gameObject_->name()));
    return {};
  }
  return routines_.Start(std::move(routine), &owner);
}

// --- hierarchy -------------------------------------------------------------------------------

void World::Reparent(Transform& child, Transform* parent) {
  GameObject& go = child.gameObject();
  ++structureVersion_;
  if (child.parent()) child.Detach();
  else std::erase(roots_, &go);
  if (parent) {
    child.AttachTo(parent, -1);
    go.sceneHandle_ = parent->gameObject().sceneHandle_;
    go.persistent_ = false;
  } else {
    roots_.push_back(&go);
  }
  // A new parent moves the object in the world even when its local values stay.
  child.Changed();
  bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now != go.activeInHierarchy_) Propagate(go, now);
}

int World::RootIndex(const Transform& root) const {
  auto it = std::find(roots_.begin(), roots_.end(), &root.gameObject());
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::SetRootIndex(Transform& root, int index) {
  GameObject* go = &root.gameObject();
  std::erase(roots_, go);
  // Clamped after removal: with three roots, index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, go);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform().parent()) {
    Debug::LogWarning(fmt::format("DontDestroyOnLoad only works for root objects; '{}' has a parent", go->name()));
    return;
  }
  // Only the root needs the flag, because DestroyEverything looks at roots and leaves the subtree
  // of a persistent one alone. The handle -1 detaches the whole subtree from its scene.
  go->persistent_ = true;
  std::vector<GameObject*> all;
  CollectDepthFirst(*go, all);
  for (GameObject* o : all) o->sceneHandle_ = -1;
}

// --- queries ---------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    std::string_view head = name.substr(0, slash);
    // A leading slash is dropped, so "/Body/Card" is searched as "Body/Card".
    if (head.empty()) return Find(name.substr(1));
    // Several roots may share the first name, so each active match is tried until the rest of the
    // path leads to an active object.
    for (GameObject* root : roots_) {
      if (root->name() != head || !root->activeInHierarchy_) continue;
      if (Transform* t = root->transform().Find(name.substr(slash + 1)); t && t->gameObject().activeInHierarchy_)
        return &t->gameObject();
    }
    return nullptr;
  }
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // skipped.
    if (!go->activeInHierarchy_) continue;
    if (go->name() == name && !go->destroyPending_) return go;
    auto& kids = go->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  // Gathers every match before taking the first in hierarchy order, so the cost is that of a full
  // walk even when an early object matches.
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (!go->activeInHierarchy_) continue;
    if (go->tag() == tag && !go->destroyPending_) out.push_back(go);
    auto& kids = go->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

// --- destruction -----------------------------------------------------------------------------

void World::MarkDestroy(GameObject& root) {
  std::vector<GameObject*> all;
  CollectDepthFirst(root, all);
  for (GameObject* go : all) {
    go->destroyPending_ = true;
    for (auto& c : go->components_) {
      c->destroyPending_ = true;
      if (Behaviour* b = c->behaviour_) b->callable_ = false;
    }
  }
}

void World::Destroy(Object* object) {
  if (!object) return;
  if (object->isGameObject()) {
    auto* go = static_cast<GameObject*>(object);
    if (go->destroyPending_) return;
    MarkDestroy(*go);
  } else if (object->isComponent()) {
    auto* c = static_cast<Component*>(object);
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError(fmt::format("Destroying the transform of '{}' is not allowed; destroy the object instead",
                                  c->gameObject().name()));
      return;
    }
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
    if (Behaviour* b = c->behaviour_) b->callable_ = false;
  } else {
    return;
  }
  pendingDestroy_.push_back(object->id());
}

void World::Destroy(Object* object, float seconds) {
  if (!object) return;
  if (seconds <= 0) {
    Destroy(object);
    return;
  }
  timedDestroy_.push_back({object->id(), time.timeAsDouble() + seconds});
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) MarkDestroy(*go);
  else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) return;
    c->destroyPending_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->callable_ = false;
  }
  // Tears down and frees before returning, without waiting for a flush. An id already queued by an
  // earlier Destroy fails to resolve later and does no harm.
  DestroyBatch({object->id()});
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left (bounded against ping-pong).
  for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
    std::vector<ObjectId> batch;
    // Handlers add to a fresh queue while this batch runs. Whatever is left after 64 rounds stays
    // queued for the next flush.
    batch.swap(pendingDestroy_);
    DestroyBatch(batch);
  }
}

void World::DestroyBatch(const std::vector<ObjectId>& ids) {
  // 1. Calls: OnDisable if live, routines stopped, OnDestroy if awakened; children first.
  std::vector<ObjectId> objects;     // game objects to free, post-order
  std::vector<ObjectId> components;  // components destroyed on their own
  for (ObjectId id : ids) {
    Object* o = Object::Resolve(id);
    if (!o) continue;
    if (o->isGameObject()) CollectPostOrder(*static_cast<GameObject*>(o), objects);
    else components.push_back(id);
  }
  const std::uint64_t collectedAt = structureVersion_;
  auto tearDown = [this](Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (Behaviour* b = c.behaviour_) {
      routines_.StopAll(b);
      if (b->live_) DisableNow(*b);
      if (b->awakened_) b->OnDestroy();
    }
  };
  for (ObjectId id : components) {
    if (auto* c = static_cast<Component*>(Object::Resolve(id))) tearDown(*c);
  }
  std::vector<ObjectId> cids;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // A track this size is not in the caches: the objects a few places on are fetched while
    // this one has its calls. Their memory is only read while nothing has been freed since the
    // walk above (the calls may free objects).
    if (structureVersion_ == collectedAt) {
      if (i + 4 < objects.size())
        if (const Object* ahead = Object::Resolve(objects[i + 4])) PrefetchObject(ahead, sizeof(GameObject));
      if (i + 2 < objects.size())
        if (const Object* near = Object::Resolve(objects[i + 2]))
          for (const auto& c : static_cast<const GameObject*>(near)->components_) PrefetchObject(c.get(), kComponentHead);
    }
    auto* go = static_cast<GameObject*>(Object::Resolve(objects[i]));
    if (!go) continue;
    go->destroyPending_ = true;
    cids.clear();
    for (auto& c : go->components_) cids.push_back(c->id());
    for (ObjectId cid : cids) {
      auto* c = static_cast<Component*>(Object::Resolve(cid));
      if (!c) continue;
      c->destroyPending_ = true;
      tearDown(*c);
    }
  }

  // Objects that an OnDestroy handler moved under a dying object go with it: they get their
  // calls too, so nothing is freed that a hook list or a routine still knows.
  std::vector<GameObject*> doomed;
  // Nothing was created, added, moved or freed under the dying objects meanwhile: the first walk
  // is the whole set and every component in it has had its calls.
  const bool unchanged = structureVersion_ == collectedAt;
  if (unchanged) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (i + 8 < objects.size())
        if (const auto* ahead = static_cast<const GameObject*>(Object::Resolve(objects[i + 8])))
          __builtin_prefetch(&ahead->doomed_);
      auto* go = static_cast<GameObject*>(Object::Resolve(objects[i]));
      // An object and its ancestor may both be in the batch.
      if (!go || go->doomed_) continue;
      go->doomed_ = true;
      doomed.push_back(go);
    }
  }
  for (int round = 0; !unchanged && round < 8; ++round) {
    std::vector<ObjectId> all;
    for (ObjectId id : ids)
      if (Object* o = Object::Resolve(id); o && o->isGameObject()) CollectPostOrder(*static_cast<GameObject*>(o), all);
    bool more = false;
    for (GameObject* go : doomed) go->doomed_ = false;
    doomed.clear();
    for (ObjectId id : all) {
      auto* go = static_cast<GameObject*>(Object::Resolve(id));
      // An object and its ancestor may both be in the batch.
      if (!go || go->doomed_) continue;
      go->doomed_ = true;
      doomed.push_back(go);
      go->destroyPending_ = true;
      for (auto& c : go->components_) {
        if (c->destroyed_) continue;
        c->destroyPending_ = true;
        tearDown(*c);
        more = true;
      }
    }
    if (!more) break;
  }

  // 2. Forget the torn-down behaviours in the hook lists before their memory goes.
  auto purge = [](HookList& list) {
    for (auto& e : list.entries)
      if (e.behaviour && e.behaviour->destroyed_) e.behaviour = nullptr;
    std::erase_if(list.pending, [](const HookEntry& e) { return e.behaviour->destroyed_; });
  };
  purge(update_);
  purge(fixedUpdate_);
  purge(lateUpdate_);
  purge(pause_);

  // 3. Free: single components, then objects. Sibling and root lists are compacted once per
  // parent, so clearing a parent of thousands of children stays linear.
  for (ObjectId id : components) {
    auto* c = static_cast<Component*>(Object::Resolve(id));
    if (!c) continue;
    ++structureVersion_;
    GameObject* owner = c->gameObject_;
    owner->InvalidateComponentLookups();
    std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  if (!doomed.empty()) {
    ++structureVersion_;
    std::vector<Transform*> parents;
    bool rootsTouched = false;
    // A track this size is not in the caches: each object's transform and its parent's object
    // are asked for a few places ahead, each step reading only what the one before fetched.
    const std::size_t count = doomed.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + 12 < count) __builtin_prefetch(&doomed[i + 12]->transform_);
      if (i + 8 < count) __builtin_prefetch(&doomed[i + 8]->transform_->parent_);
      if (i + 4 < count)
        if (const Transform* p = doomed[i + 4]->transform_->parent_) __builtin_prefetch(&p->gameObject().doomed_);
      GameObject* go = doomed[i];
      Transform* p = go->transform_->parent_;
      if (!p) {
        rootsTouched = true;
      } else if (!p->gameObject().doomed_) {
        parents.push_back(p);
        // Keep the surviving ancestors' watcher counts right.
        for (Transform* t = p; t; t = t->parent_) t->observedBelow_ -= go->transform_->observedBelow_;
      }
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* p : parents)
      std::erase_if(p->children_, [](Transform* t) { return t->gameObject().doomed_; });
    if (rootsTouched) std::erase_if(roots_, [](GameObject* g) { return g->doomed_; });
    for (std::size_t i = 0; i < count; ++i) {
      if (i + 8 < count) __builtin_prefetch(&doomed[i + 8]->transform_->children_, 1);
      Transform& t = *doomed[i]->transform_;
      t.parent_ = nullptr;
      t.children_.clear();
    }
    FreeObjects(doomed);
  }

  // Compact the hook lists when no loop is running over them (the loop nulls, never erases).
  if (hookDepth_ > 0) return;
  auto compact = [](HookList& list) { std::erase_if(list.entries, [](const HookEntry& e) { return !e.behaviour; }); };
  compact(update_);
  compact(fixedUpdate_);
  compact(lateUpdate_);
  compact(pause_);
}

void World::FreeObjects(const std::vector<GameObject*>& doomed) {
  // Unlinked from the hierarchy by the caller; this only releases the objects and their
  // components, in the order given.
  if (doomed.size() * 4 < objects_.size()) {
    for (GameObject* go : doomed) {
      const std::size_t slot = go->slot_;
      if (slot != objects_.size() - 1) {
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
      }
      objects_.pop_back();
    }
    return;
  }
  // A large share of the world goes (a track, a scene): free in place and close the gaps in one
  // pass, instead of moving a random survivor into each freed place. A track this size is not
  // in the caches any more: the objects a few places on are fetched while this one is freed
  // (every one of them lives until its turn).
  const std::size_t count = doomed.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 8 < count) __builtin_prefetch(doomed[i + 8]);
    if (i + 4 < count) {
      const GameObject* ahead = doomed[i + 4];
      __builtin_prefetch(ahead->transform_);
      __builtin_prefetch(ahead->components_.data());
    }
    if (i + 2 < count)
      for (const auto& c : doomed[i + 2]->components_) __builtin_prefetch(c.get());
    objects_[doomed[i]->slot_].reset();
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    if (i != kept) {
      objects_[kept] = std::move(objects_[i]);
      objects_[kept]->slot_ = kept;
    }
    ++kept;
  }
  objects_.resize(kept);
}

// --- scenes ----------------------------------------------------------------------------------

void World::ApplySceneRequests() {
  if (sceneManager.pending_) {
    auto request = *sceneManager.pending_;
    // Cleared before loading, so a request made while the scene is being built survives for the
    // next frame.
    sceneManager.pending_.reset();
    LoadSceneNow(*request.definition, request.mode, false);
  }
  // Background loads activate in the order they were asked for, at most one per frame.
  auto& queue = sceneManager.async_;
  bool activated = false;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    auto op = queue[i];
    // Waits for the worker, which makes its result ready in this same frame.
    if (sceneManager.deterministicLoads && !op->prepared_.load() && op->worker_.joinable()) op->worker_.join();
    op->progress_ = op->workerProgress_.load();
    // Only the head of the queue may activate. A later load that is already prepared waits behind
    // one that is still loading or has activation held back, though its progress is still updated.
    if (i == 0 && !activated && op->prepared_.load() && op->allowSceneActivation) {
      if (op->worker_.joinable()) op->worker_.join();
      LoadSceneNow(*op->definition, op->mode, true);
      op->progress_ = 1.0f;
      op->done_ = true;
      activated = true;
    }
  }
  // The activated load was at the front, and erasing after the loop keeps the indices steady.
  if (activated) queue.erase(queue.begin());
}

void World::LoadSceneNow(const SceneDefinition& def, LoadSceneMode mode, bool prepared) {
  // The old scene's handlers finish before anything of the new scene exists; persistent roots are
  // spared.
  if (mode == LoadSceneMode::Single) DestroyEverything(true);
  Scene scene{def.name, def.buildIndex, sceneManager.nextHandle_++};
  if (mode == LoadSceneMode::Single || !sceneManager.active_.IsValid()) sceneManager.active_ = scene;
  int previous = currentSceneHandle_;
  // New roots take their scene from this value. It stays in place until the build scope has
  // closed, so roots created in Awake belong to the new scene as well. An additive load then
  // restores the previous handle, while a single load keeps its own.
  currentSceneHandle_ = scene.handle;
  if (!prepared && def.prepare) def.prepare([](float) {});
  {
    BuildScope scope(*this);
    if (def.build) def.build(*this);
  }
  if (mode == LoadSceneMode::Additive) currentSceneHandle_ = previous;
  // Runs after the build scope has closed, so listeners find the scene's active objects already
  // awake and enabled.
  sceneManager.sceneLoaded.Invoke(scene, mode);
}

// --- the loop --------------------------------------------------------------------------------

void World::Frame(double realDelta) {
  // The negated comparison also catches NaN, which fails every comparison. Negative or infinite
  // steps count as no time passing.
  if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
  ++time.frameCount_;
  time.unscaledDeltaTime_ = realDelta;
  time.unscaledTime_ += realDelta;
  time.realtime_ += realDelta;
  // The cap applies before the scale, and unscaled time is not capped. With a maximum of 0.1 and a
  // scale of 2, a real step of 0.5 advances game time by 0.2. The cap also limits how many physics
  // steps one slow frame can cause.
  time.deltaTime_ = std::min(realDelta, time.maximumDeltaTime_) * time.timeScale_;
  time.time_ += time.deltaTime_;

  // 1. Scene loads asked for earlier.
  ApplySceneRequests();
  FlushDestroys();

  // 2. Input.
  input.BeginFrame();

  // 3. Start for components that have not started.
  RunPendingStarts();
  FlushDestroys();

  // 4. Physics steps.
  time.accumulator_ += time.deltaTime_;
  // Consumes game time in fixed portions and carries the rest over: with steps of 0.02, a frame of
  // 0.05 runs two and leaves 0.01. The small tolerance keeps rounding from delaying a step that is
  // due, and the check for a positive step length prevents an endless loop.
  while (time.accumulator_ + 1e-9 >= time.fixedDeltaTime_ && time.fixedDeltaTime_ > 0) {
    time.accumulator_ -= time.fixedDeltaTime_;
    time.fixedTime_ += time.fixedDeltaTime_;
    time.inFixedStep_ = true;
    // Repeated in every step, because the previous one may have created behaviours that need Start
    // before their first FixedUpdate.
    RunPendingStarts();
    RunHook(fixedUpdate_, [](Behaviour& b) { b.FixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*this, time.fixedDeltaTime());
    routines_.RunFixedWaits();
    time.inFixedStep_ = false;
    FlushDestroys();
  }
  // The tolerance can let a step take slightly more than was stored, leaving a tiny negative
  // remainder.
  if (time.accumulator_ < 0) time.accumulator_ = 0;

  // 5. Frame.
  RunPendingStarts();
  mainThread.Drain();
  RunHook(update_, [](Behaviour& b) { b.Update(); });
  routines_.RunFrameWaits();
  if (!timedDestroy_.empty()) {
    const double now = time.timeAsDouble();
    // Due entries are moved out before anything is destroyed. Those whose object is already gone
    // resolve to null, which Destroy ignores. The others skip LateUpdate this frame and are freed
    // in the flush after it.
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroy_, [&](const TimedDestroy& t) {
      if (t.at > now) return false;
      due.push_back(t);
      return true;
    });
    for (auto& t : due) Destroy(Object::Resolve(t.id));
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(*this);
  RunHook(lateUpdate_, [](Behaviour& b) { b.LateUpdate(); });
  FlushDestroys();

  // 6. Render.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);

  // 7. End of frame.
  routines_.RunEndOfFrameWaits();
  FlushDestroys();
}

void World::SetApplicationPaused(bool paused) {
  paused_ = paused;
  // Notifies on every call, even when the value has not changed. Behaviours that are disabled or
  // have not started are not told.
  RunHook(pause_, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
  FlushDestroys();
}

void World::RemoveSystem(FrameSystem* system) {
  // Erasing the owning pointer also deletes the system; one that is not registered changes
  // nothing.
  std::erase_if(systems_, [system](const std::unique_ptr<FrameSystem>& s) { return s.get() == system; });
}

// --- state hash ------------------------------------------------------------------------------

std::uint64_t World::StateHash() const {
  StateHasher h;
  std::vector<GameObject*> order;
  for (GameObject* root : roots_) CollectDepthFirst(*root, order);
  h.Add(static_cast<std::uint64_t>(order.size()));
  for (GameObject* go : order) {
    h.Add(std::string_view(go->name()));
    h.Add(go->activeSelf_);
    const Transform& t = go->transform();
    h.Add(t.localPosition());
    h.Add(t.localRotation());
    h.Add(t.localScale());
    h.Add(static_cast<std::uint64_t>(go->components_.size()));
    for (auto& c : go->components_) {
      if (const Behaviour* b = c->behaviour_) h.Add(b->enabled());
      c->HashState(h);
    }
  }
  return h.value();
}

}  // namespace engine
