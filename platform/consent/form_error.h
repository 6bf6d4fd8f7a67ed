#pragma once
// Why a consent step failed; the message is meant for the player and the log.
#include <string>

namespace platform {

struct FormError {
  static constexpr int kInternalError = 1;
  static constexpr int kNetworkError = 2;
  /// The step is not possible now (no information requested yet, no form required, a form open).
  static constexpr int kInvalidOperation = 3;
  static constexpr int kFormUnavailable = 4;

  int code = kInternalError;
  std::string message;

  bool operator==(const FormError&) const = default;
};

}  // namespace platform
