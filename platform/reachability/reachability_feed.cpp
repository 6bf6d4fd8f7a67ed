/*
 * Copies the source's current answer into the world's application field, once at construction and
 * again after each update. Without a source it logs one error and leaves the field untouched.
 */
#include "platform/reachability/reachability_feed.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace platform {

ReachabilityFeed::ReachabilityFeed(engine::World& world, std::shared_ptr<Reachability> source)
    : source_(std::move(source)) {
  if (!source_) engine::Debug::LogError("ReachabilityFeed: no reachability service; the application's value stays as set");
  Feed(world);
}

void ReachabilityFeed::AfterUpdate(engine::World& world) { Feed(world); }

void ReachabilityFeed::Feed(engine::World& world) {
  if (source_) world.application.internetReachability = source_->Current();
}

}  // namespace platform
