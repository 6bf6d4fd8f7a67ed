#pragma once
// The store's in-app review service. A phone build puts the store's library behind this; when it
// fails the game opens the store page itself.
#include <memory>

#include "platform/review/review_manager.h"

namespace platform {

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  /// A manager for one review.
  virtual std::unique_ptr<ReviewManager> CreateReviewManager() = 0;
};

}  // namespace platform
