#pragma once
// One in-app review: request the flow, then launch it with the info the request returned (each
// info launches once). Completions arrive on the review service's own thread; a manager destroyed
// before its answer gets none, so keep it alive until then (a completion may hold the last share).
#include <functional>
#include <memory>

#include "platform/review/review_error_code.h"
#include "platform/review/review_info.h"

namespace platform {

using ReviewRequestCallback = std::function<void(ReviewErrorCode error, std::shared_ptr<ReviewInfo> info)>;
using ReviewLaunchCallback = std::function<void(ReviewErrorCode error)>;

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  /// Completes with NoError and an info, or with an error (and possibly no info).
  virtual void RequestReviewFlow(ReviewRequestCallback onDone) = 0;
  /// Shows the review card; completes when it is gone. The store never says whether the player
  /// actually rated, so NoError only means the flow ran.
  virtual void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, ReviewLaunchCallback onDone) = 0;
};

}  // namespace platform
