/*
 * Keeps the scene registry and records load requests without building anything itself. LoadScene
 * stores one pending request, while LoadSceneAsync starts the definition's preparation and queues
 * an operation. The worker reports only through the operation's two atomics, leaving progress_ and
 * done_ to the main thread.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace engine {

AsyncOperation::~AsyncOperation() {
  // The worker writes through a raw pointer to this object, so it must end before the members go.
  // Dropping the last reference can therefore block until preparation finishes.
  if (worker_.joinable()) worker_.join();
}

void SceneManager::Register(SceneDefinition definition) {
  for (auto& d : definitions_) {
    // Overwriting in place keeps the definition's address, which pending loads may hold. Separate
    // allocation below does the same when the vector grows.
    if (d->name == definition.name) {
      *d = std::move(definition);
      return;
    }
  }
  definitions_.push_back(std::make_unique<SceneDefinition>(std::move(definition)));
}

const SceneDefinition* SceneManager::Find(std::string_view name) const {
  for (auto& d : definitions_)
    if (d->name == name) return d.get();
  return nullptr;
}

const SceneDefinition* SceneManager::Find(int buildIndex) const {
  for (auto& d : definitions_)
    if (d->buildIndex == buildIndex) return d.get();
  return nullptr;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  const SceneDefinition* def = Find(name);
  if (!def) {
    Debug::LogError(fmt::format("Scene '{}' couldn't be loaded because it is not a registered scene", name));
    return;
  }
  // There is one slot, so a later LoadScene before the load takes effect replaces this request.
  pending_ = Request{def, mode};
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const SceneDefinition* def = Find(buildIndex);
  if (!def) {
    Debug::LogError(fmt::format("Scene with build index {} couldn't be loaded because it is not a registered scene",
                                buildIndex));
    return;
  }
  pending_ = Request{def, mode};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const SceneDefinition* def = Find(name);
  if (!def) {
    Debug::LogError(fmt::format("Scene '{}' couldn't be loaded because it is not a registered scene", name));
    return nullptr;
  }
  return StartAsync(def, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const SceneDefinition* def = Find(buildIndex);
  if (!def) {
    Debug::LogError(fmt::format("Scene with build index {} couldn't be loaded because it is not a registered scene",
                                buildIndex));
    return nullptr;
  }
  return StartAsync(def, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(const SceneDefinition* def, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->definition = def;
  op->mode = mode;
  AsyncOperation* raw = op.get();
  auto prepare = def->prepare;  // a copy: the worker never touches the registry
  auto work = [raw, prepare] {
    try {
      // The worker's share ends at 0.9: a reported 0.5 is stored as 0.45, and values outside 0 to
      // 1 are clamped first.
      if (prepare) prepare([raw](float p) { raw->workerProgress_.store(std::clamp(p, 0.0f, 1.0f) * 0.9f); });
    } catch (const std::exception& e) {
      // An exception leaving a thread's function would terminate the process. After logging, the
      // operation is still marked prepared.
      Debug::LogError(fmt::format("Preparing scene '{}' failed: {}", raw->definition->name, e.what()));
    }
    raw->workerProgress_.store(0.9f);
    // Stored last, so a reader that sees prepared_ also sees the final progress and whatever
    // prepare wrote.
    raw->prepared_.store(true);
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A web build without threads prepares the scene here; it activates on the next update as
  // usual.
  work();
#else
  op->worker_ = std::thread(work);
#endif
  // The queue shares ownership, so the load goes on even if the caller drops the returned pointer.
  async_.push_back(op);
  return op;
}

}  // namespace engine
