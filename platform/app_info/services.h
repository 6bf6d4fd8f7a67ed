#pragma once
// Every device service the game uses, behind its interface. The app builds one set (local on the
// desktop, the vendors' on a phone) and hands it to the game; the game never knows which it got.
#include <memory>

#include "platform/ads/ad_client.h"
#include "platform/consent/consent_module.h"
#include "platform/haptics/haptics.h"
#include "platform/push/push_client.h"
#include "platform/reachability/reachability.h"
#include "platform/review/review_service.h"

namespace platform {

struct Services {
  std::shared_ptr<AdClient> ads;
  std::shared_ptr<ConsentModule> consent;
  std::shared_ptr<PushClient> push;
  std::shared_ptr<ReviewService> review;
  std::shared_ptr<Haptics> haptics;
  std::shared_ptr<Reachability> reachability;
};

}  // namespace platform
