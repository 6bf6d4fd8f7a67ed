#pragma once
// What every local full-screen ad does, whatever its kind: single-use showing through the
// network's screen, the event sequence, destruction that silences it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_network_core.h"
#include "platform/ads/full_screen_ad.h"

namespace platform {

class AdPlayback {
 public:
  AdPlayback(std::shared_ptr<AdNetworkCore> core, AdKind kind, std::string adUnitId, std::uint64_t id,
             std::vector<std::string> keywords);
  ~AdPlayback();
  AdPlayback(const AdPlayback&) = delete;
  AdPlayback& operator=(const AdPlayback&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& adUnitId() const { return adUnitId_; }
  std::uint64_t id() const { return id_; }
  bool CanShow() const;
  void Destroy();
  std::string ResponseInfo() const;
  /// `self` is the ad whose events are raised; it is kept alive until the ad has closed.
  void Show(const std::shared_ptr<FullScreenAd>& self, RewardCallback onRewardEarned);

 private:
  enum class Stage { Ready, Shown, Destroyed };
  void Open(const std::shared_ptr<FullScreenAd>& self, RewardCallback onRewardEarned);

  std::shared_ptr<AdNetworkCore> core_;
  const AdKind kind_;
  const std::string adUnitId_;
  const std::uint64_t id_;
  const std::vector<std::string> keywords_;
  const std::shared_ptr<LifetimeGuard> guard_ = std::make_shared<LifetimeGuard>();
  std::atomic<Stage> stage_{Stage::Ready};
};

}  // namespace platform
