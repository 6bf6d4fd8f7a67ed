/*
 * Gives each review outcome the spelling of its enumerator as a string literal; a value outside
 * the enum reads as ErrorRequestingFlow.
 */
#include "platform/review/review_error_code.h"

namespace platform {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return "ErrorRequestingFlow";
}

}  // namespace platform
