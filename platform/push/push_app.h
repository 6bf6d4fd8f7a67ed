#pragma once
// The push client's default application: its name and its options as one line of text.
#include <string>

namespace platform {

struct PushApp {
  std::string name;
  std::string options;
};

}  // namespace platform
