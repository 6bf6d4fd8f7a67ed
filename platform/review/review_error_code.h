#pragma once
// How a review request or launch ended.
#include <string_view>

namespace platform {

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

}  // namespace platform
