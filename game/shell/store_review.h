#pragma once
// The store review: asks the device's review service for the in-app review flow and falls back
// to the store's page for this application when the service fails, has nothing to show, or is
// missing. Returning from it shows no app-open ad (it sets the ad manager's isADShowing first).
#include <memory>
#include <string>

#include "platform/review/review_error_code.h"

namespace engine {
class World;
}
namespace platform {
class ReviewInfo;
class ReviewManager;
}  // namespace platform

namespace game {

class StoreReview {
 public:
  /// Where the store shows this application (its identifier is the "id" query value).
  static constexpr const char* kStorePageBase = "https://play.google.com/store/apps/details?id=";

  static void LaunchReview(engine::World& world);
  /// Opens the store page through the application's address allow-list.
  static void OpenStorePage(engine::World& world);
  static std::string StorePageUrl(const std::string& applicationId);

 private:
  // The request's answer, on the main thread.
  static void Answer(engine::World& world, std::shared_ptr<platform::ReviewManager> manager,
                     platform::ReviewErrorCode error, std::shared_ptr<platform::ReviewInfo> info);
};

}  // namespace game
