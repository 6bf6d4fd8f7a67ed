#include "game/shell/store_review.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "platform/app_info/lifetime_guard.h"
#include "platform/review/review_service.h"

namespace game {
namespace {

// The review answers on the service's thread; the world may be gone by then (a test, or the app
// closing). Answers reach the main-thread queue through a guard that the world closes as it goes.
class ReviewMailbox : public engine::FrameSystem {
 public:
  ~ReviewMailbox() override { guard->Close(); }
  static std::shared_ptr<platform::LifetimeGuard> Of(engine::World& world) {
    ReviewMailbox* box = world.GetSystem<ReviewMailbox>();
    if (!box) box = &world.AddSystem<ReviewMailbox>();
    return box->guard;
  }
  std::shared_ptr<platform::LifetimeGuard> guard = std::make_shared<platform::LifetimeGuard>();
};

}  // namespace

std::string StoreReview::StorePageUrl(const std::string& applicationId) {
  return kStorePageBase + engine::Application::EscapeURL(applicationId);
}

void StoreReview::OpenStorePage(engine::World& world) {
  world.application.OpenURL(StorePageUrl(world.application.identifier));
}

void StoreReview::LaunchReview(engine::World& world) {
  if (ADMob* ads = ADMob::Instance()) ads->isADShowing = true;
  GameServices* services = GameServices::Find(world);
  platform::ReviewService* review = services ? services->devices().review.get() : nullptr;
  if (!review) {
    OpenStorePage(world);
    return;
  }
  try {
    std::shared_ptr<platform::ReviewManager> manager = review->CreateReviewManager();
    if (!manager) throw std::runtime_error("the review service made no review manager");
    engine::World* w = &world;
    // The manager stays alive until its answers are in: the callbacks hold it.
    std::shared_ptr<platform::LifetimeGuard> guard = ReviewMailbox::Of(world);
    manager->RequestReviewFlow([manager, w, guard](platform::ReviewErrorCode error,
                                                   std::shared_ptr<platform::ReviewInfo> info) {
      guard->Run([&] { w->mainThread.Enqueue([manager, w, guard, error, info] { Answer(*w, manager, error, info); }); });
    });
  } catch (const std::exception& e) {
    OpenStorePage(world);
    engine::Debug::Log(e.what());
  }
}

void StoreReview::Answer(engine::World& world, std::shared_ptr<platform::ReviewManager> manager,
                         platform::ReviewErrorCode error, std::shared_ptr<platform::ReviewInfo> info) {
  if (error != platform::ReviewErrorCode::NoError) {
    OpenStorePage(world);
    return;
  }
  if (!info) {
    engine::Debug::Log("playReviewInfo Null");
    OpenStorePage(world);
    return;
  }
  engine::Debug::Log("playReviewInfo Not Null!");
  // The launch's answer holds the manager until the card has gone.
  manager->LaunchReviewFlow(std::move(info), [manager](platform::ReviewErrorCode) {});
}

}  // namespace game
