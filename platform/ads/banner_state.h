#pragma once
// A banner as a presenter draws it (a strip at its position once it is filled and visible).
#include <cstdint>
#include <string>

#include "platform/ads/banner_layout.h"

namespace platform {

struct BannerState {
  std::uint64_t bannerId = 0;
  std::string adUnitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool loaded = false;
  bool visible = false;
  /// Its "Learn more" page is open over the app (after a click).
  bool pageOpen = false;
};

}  // namespace platform
