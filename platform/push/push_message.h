#pragma once
// A push message as it reaches the app. Data-only messages carry no notification.
#include <map>
#include <optional>
#include <string>

namespace platform {

struct PushNotification {
  std::string title;
  std::string body;
};

struct PushMessage {
  /// Who sent it (the sender id or topic).
  std::string from;
  std::string messageId;
  std::optional<PushNotification> notification;
  std::map<std::string, std::string> data;
};

}  // namespace platform
