#pragma once
// Why a load failed or a shown ad did not open. The message may be empty.
#include <string>

namespace platform {

struct AdError {
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  /// Show() on an ad that has already been shown: ads are single use.
  static constexpr int kAdAlreadyUsed = 4;
  /// Show() while another full-screen ad is on screen.
  static constexpr int kAnotherAdShowing = 5;

  int code = kInternalError;
  std::string message;

  bool operator==(const AdError&) const = default;
};

}  // namespace platform
