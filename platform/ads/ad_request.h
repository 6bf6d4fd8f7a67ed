#pragma once
// What a load asks the network for: nothing but optional targeting keywords.
#include <string>
#include <vector>

namespace platform {

struct AdRequest {
  std::vector<std::string> keywords;

  AdRequest& AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
};

}  // namespace platform
