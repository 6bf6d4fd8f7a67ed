#pragma once
// The review service of the desktop build and the tests: requests and launches succeed or fail as
// the knobs say, after a latency, on the service's own thread (or inside Pump in synchronous
// mode). While a launched flow runs, reviewOnScreen() is true, so an app can draw the card.
//
// Presenter: an app that draws the card attaches itself; the card then stays up until the
// player closes it (CloseReviewCard). Without a presenter the card comes down after the review
// time. Either way the flow completes without error, as a store's does: the game never learns
// whether or how the player rated it.
#include <cstddef>
#include <memory>
#include <optional>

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

  // --- presenter -----------------------------------------------------------------------------
  /// Detaching with a card up hands it back to the review time.
  void SetPresenterAttached(bool attached);
  bool presenterAttached() const;
  /// The player closes the oldest card on screen, with a rating of 1 to 5 stars or without one
  /// ("not now"). False (with a warning) when no card is up or the rating is out of range.
  bool CloseReviewCard(std::optional<int> stars);
  /// The rating of the last card closed with one.
  std::optional<int> lastRating() const;

  std::size_t Pump();
  std::size_t AdvanceTime(double seconds);
  std::size_t pending() const;

 private:
  std::shared_ptr<ReviewCore> core_;
};

}  // namespace platform
