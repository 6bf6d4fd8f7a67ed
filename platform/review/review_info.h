#pragma once
// What a successful review request hands over for the launch; opaque to the game.

namespace platform {

class ReviewInfo {
 public:
  virtual ~ReviewInfo() = default;
};

}  // namespace platform
