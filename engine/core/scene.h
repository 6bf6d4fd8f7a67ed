#pragma once
// Scenes are named builders with a build index. A load takes effect at the start of the next
// frame: every object that is not persistent is destroyed, then the new scene is built and
// awakened. A background load prepares the scene's assets on a worker thread while its progress
// rises to 0.9, holds at 0.9 until activation is allowed, and then builds the scene on the main
// thread (progress 1, sceneLoaded raised once).
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool IsValid() const { return handle != 0; }
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

struct SceneDefinition {
  std::string name;
  int buildIndex = -1;
  /// Builds the scene's objects on the main thread.
  std::function<void(World&)> build;
  /// Optional: prepares assets (procedural textures, meshes) off the main thread. It must not
  /// touch the world; it reports its own progress from 0 to 1.
  std::function<void(const std::function<void(float)>& reportProgress)> prepare;
};

class AsyncOperation {
 public:
  ~AsyncOperation();
  /// Advances once per frame, on the main thread, so every reader in a frame sees one value.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false the scene stays prepared at progress 0.9 and is not activated.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  friend class World;
  const SceneDefinition* definition = nullptr;
  LoadSceneMode mode = LoadSceneMode::Single;
  float progress_ = 0.0f;
  bool done_ = false;
  std::atomic<float> workerProgress_{0.0f};
  std::atomic<bool> prepared_{false};
  std::thread worker_;
};

class SceneManager {
 public:
  void Register(SceneDefinition definition);
  const SceneDefinition* Find(std::string_view name) const;
  const SceneDefinition* Find(int buildIndex) const;
  int sceneCountInBuildSettings() const { return static_cast<int>(definitions_.size()); }

  /// Takes effect at the start of the next frame. An unknown scene is an error and nothing happens.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Null (with an error log) for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

  Scene GetActiveScene() const { return active_; }
  bool HasPendingLoad() const { return pending_.has_value() || !async_.empty(); }

  /// Raised after a scene has been built and awakened, before its first Start.
  Event<Scene, LoadSceneMode> sceneLoaded;

  /// When set (headless runs), an activation waits for its preparation to finish instead of
  /// polling it, so the frame a scene appears in does not depend on thread timing.
  bool deterministicLoads = true;

 private:
  friend class World;
  struct Request {
    const SceneDefinition* definition;
    LoadSceneMode mode;
  };
  std::shared_ptr<AsyncOperation> StartAsync(const SceneDefinition* def, LoadSceneMode mode);

  std::vector<std::unique_ptr<SceneDefinition>> definitions_;
  std::optional<Request> pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  Scene active_;
  int nextHandle_ = 1;
};

}  // namespace engine
