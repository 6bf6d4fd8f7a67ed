#pragma once
// One game world: its objects, its clock, its input and its loop. Tests create worlds freely;
// nothing in the engine is a process-wide singleton except the object id table and the log.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/frame_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine {

struct WorldOptions {
  std::uint64_t seed = 1;
  /// Headless worlds wait for background scene preparation deterministically.
  bool headless = true;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;
  Random random;
  Input input;
  Application application;
  Screen screen;
  SceneManager sceneManager;
  Resources resources;
  MainThreadQueue mainThread;
  RoutineScheduler& routines() { return routines_; }

  // --- objects -------------------------------------------------------------------------------
  /// A new active object under `parent` (or at the root of the active scene).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// The same with a transform of a derived type (the UI's RectTransform).
  template <class TTransform>
  GameObject* CreateGameObjectWith(std::string name, Transform* parent = nullptr) {
    return CreateGameObjectImpl(std::move(name), parent, std::make_unique<TTransform>());
  }
  /// Builds the template under `parent` (local position and rotation as built), then runs the
  /// lifecycle. Null (with an error log) for a null template.
  GameObject* Instantiate(const PrefabPtr& prefab, Transform* parent = nullptr);
  /// The same, placed at a world position and rotation.
  GameObject* Instantiate(const PrefabPtr& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

  /// Marks a game object or component: it gets no further calls and is destroyed at the end of
  /// the current loop phase (OnDisable if active, OnDestroy, children first; handles go null).
  void Destroy(Object* object);
  /// Destroys after `seconds` of game time.
  void Destroy(Object* object, float seconds);
  /// Destroys at once. For engine internals and tests: never from inside the object's own calls.
  void DestroyImmediate(Object* object);
  /// Moves a root object into the persistent set that survives single-mode scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// The first active object with this name (or a "root/child" path), depth first.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // --- the loop ------------------------------------------------------------------------------
  /// Runs one frame of `realDelta` seconds of real time.
  void Frame(double realDelta);
  /// Raises OnApplicationPause on every enabled behaviour (the window was minimised or restored).
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  /// Folds every live object's transform and active state, and each component's own state, into
  /// one value.
  std::uint64_t StateHash() const;

  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }
  void RemoveSystem(FrameSystem* system);

  /// Objects and components created while a scope lives get their lifecycle when the outermost
  /// scope ends (templates and scene builders use this so design values are set before Awake).
  class BuildScope {
   public:
    explicit BuildScope(World& world) : world_(world) { world_.BeginBuild(); }
    ~BuildScope() { world_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- used by the engine's own classes ------------------------------------------------------
  void Reparent(Transform& child, Transform* parent);
  int RootIndex(const Transform& root) const;
  void SetRootIndex(Transform& root, int index);
  void OnComponentAdded(GameObject& owner, Component& component);
  void SetObjectActive(GameObject& object, bool active);
  void SetBehaviourEnabled(Behaviour& behaviour, bool enabled);
  Coroutine StartCoroutine(Behaviour& owner, Routine routine);

 private:
  struct HookEntry {
    Behaviour* behaviour;
    int order;
    std::uint64_t sequence;
  };
  struct HookList {
    std::vector<HookEntry> entries;
    std::vector<HookEntry> pending;
  };
  struct TimedDestroy {
    ObjectId id;
    double at;
  };

  GameObject* CreateGameObjectImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void RunLifecycle(const std::vector<GameObject*>& batch);
  void RunLifecycleFor(const std::vector<GameObject*>& ordered);
  void AwakeAndEnable(Component& component);
  void EnableNow(Behaviour& b);
  void DisableNow(Behaviour& b);
  void QueueStart(Behaviour& b);
  void RunPendingStarts();
  void Propagate(GameObject& root, bool active);
  void MarkDestroy(GameObject& object);
  void FlushDestroys();
  void DestroyBatch(const std::vector<ObjectId>& ids);
  void FreeObjects(const std::vector<GameObject*>& doomed);
  void ApplySceneRequests();
  void LoadSceneNow(const SceneDefinition& definition, LoadSceneMode mode, bool prepared);
  void DestroyEverything(bool keepPersistent);

  static void MergePending(HookList& list);
  template <class Fn>
  void RunHook(HookList& list, Fn&& call);
  void AddToHookLists(Behaviour& b);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  RoutineScheduler routines_;
  HookList update_, fixedUpdate_, lateUpdate_, pause_;
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<GameObject*> buildBatch_;
  int buildDepth_ = 0;
  int hookDepth_ = 0;
  std::uint64_t nextSequence_ = 1;
  // Bumped by every change of what is under whom or on what (an object created under a parent, a
  // reparenting, a component added, anything freed): a destroy batch walks its objects again
  // only if a handler changed that while they were torn down.
  std::uint64_t structureVersion_ = 0;
  int currentSceneHandle_ = 0;
  bool paused_ = false;
  bool tearingDown_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (GameObject* root : roots_)
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* root : roots_)
    root->AppendComponentsInChildren(out, includeInactive);
  return out;
}

}  // namespace engine
