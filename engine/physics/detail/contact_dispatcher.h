#pragma once
// The contact world's dispatcher. It runs the narrowphase only for pairs with a proxy that moved
// (is awake), starts those pairs from an empty manifold so the result is this step's alone, and
// lists them, so the caller never walks the pairs of proxies that stayed put.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::detail {

class ContactDispatcher final : public btCollisionDispatcher {
 public:
  explicit ContactDispatcher(btCollisionConfiguration* configuration);

  /// The pairs tested by the last dispatchAllCollisionPairs.
  const std::vector<btBroadphasePair*>& tested() const { return tested_; }
  void ClearTested() { tested_.clear(); }
  /// True if the pair's last test found the shapes overlapping (not merely close).
  static bool Overlapping(const btBroadphasePair& pair, btManifoldArray& scratch);

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  std::vector<btBroadphasePair*> tested_;
  btManifoldArray scratch_;
};

}  // namespace engine::detail
