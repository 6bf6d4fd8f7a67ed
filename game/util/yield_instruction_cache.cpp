#include "game/util/yield_instruction_cache.h"

#include <fmt/format.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/debug.h"

namespace game {
namespace {

// Node-based maps: a returned reference stays valid however many durations are added later.
// The lock is for scene preparation on a worker thread; game code asks from the main thread.
template <class Wait>
class WaitCache {
 public:
  const Wait& Get(float seconds, const char* what) {
    if (std::isnan(seconds)) {
      engine::Debug::LogError(fmt::format("YieldInstructionCache.{}: the duration is not a number; waiting 0 s", what));
      seconds = 0.0f;
    }
    std::lock_guard lock(mutex_);
    auto found = waits_.find(seconds);
    if (found == waits_.end()) found = waits_.emplace(seconds, Wait{seconds}).first;
    return found->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<float, Wait, FloatComparer, FloatComparer> waits_;
};

}  // namespace

const engine::WaitForSeconds& YieldInstructionCache::WaitForSeconds(float seconds) {
  static WaitCache<engine::WaitForSeconds> cache;
  return cache.Get(seconds, "WaitForSeconds");
}

const engine::WaitForSecondsRealtime& YieldInstructionCache::WaitForSecondsRealtime(float seconds) {
  static WaitCache<engine::WaitForSecondsRealtime> cache;
  return cache.Get(seconds, "WaitForSecondsRealtime");
}

}  // namespace game
