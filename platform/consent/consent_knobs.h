#pragma once
// How the local consent module behaves: where the player is and what they answer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app_info/callback_scheduler.h"

namespace platform {

/// What the player does with a consent or privacy-options form. Declining still records a
/// choice (the status becomes Obtained and non-personalised ads may be requested); dismissing
/// closes the form without one.
enum class ConsentAnswer { Accept, Decline, Dismiss };

std::string_view ConsentAnswerName(ConsentAnswer answer);

struct ConsentKnobs {
  /// Players in a consent region must answer the form before ads may be requested.
  bool inConsentRegion = true;
  /// The player's answer when no presenter is attached.
  ConsentAnswer answer = ConsentAnswer::Accept;
  /// Set: every consent information update fails with this message.
  std::optional<std::string> updateFailure;
  /// Set: loading a form (consent or privacy options) fails with this message.
  std::optional<std::string> formFailure;
  double latencySeconds = 0.2;
  /// Without a presenter the player answers after this long; unset: 1 s threaded, 0 synchronous.
  std::optional<double> answerSeconds;
};

struct ConsentOptions {
  ServiceMode mode = ServiceMode::Threaded;
  /// The module's own small file (JSON); never the game's save.
  std::filesystem::path stateFile;
  ConsentKnobs knobs;
  /// Asked before each update; false fails it with a network error. Unset: always online.
  std::function<bool()> networkAvailable;
};

}  // namespace platform
