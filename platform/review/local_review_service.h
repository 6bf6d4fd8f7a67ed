#pragma once
// The review service of the desktop build and the tests: requests and launches succeed or fail as
// the knobs say, after a latency, on the service's own thread (or inside Pump in synchronous
// mode). While a launched flow runs, reviewOnScreen() is true, so an app can draw the card.
#include <cstddef>
#include <memory>

#include "platform/review/review_knobs.h"
#include "platform/review/review_service.h"

namespace platform {

class ReviewCore;

class LocalReviewService final : public ReviewService {
 public:
  explicit LocalReviewService(ReviewOptions options = {});
  ~LocalReviewService() override;
  LocalReviewService(const LocalReviewService&) = delete;
  LocalReviewService& operator=(const LocalReviewService&) = delete;

  std::unique_ptr<ReviewManager> CreateReviewManager() override;

  ReviewKnobs knobs() const;
  void set_knobs(ReviewKnobs knobs);
  /// Requests answered with an info, and flows that ran to the end without error.
  std::size_t infosIssued() const;
  std::size_t flowsCompleted() const;
  bool reviewOnScreen() const;

  std::size_t Pump();
  std::size_t AdvanceTime(double seconds);
  std::size_t pending() const;

 private:
  std::shared_ptr<ReviewCore> core_;
};

}  // namespace platform
