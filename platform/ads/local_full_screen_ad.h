/*
 * Puts one AdPlayback behind whichever ad interface is given as Kind: queries, showing and
 * destruction are all forwarded to it, and the class keeps no state of its own.
 */
#pragma once
// A local ad of one of the four full-screen kinds: the kind's interface over the shared playback.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_playback.h"

namespace platform {

template <class Kind>
class LocalFullScreenAd final : public Kind, public std::enable_shared_from_this<LocalFullScreenAd<Kind>> {
 public:
  LocalFullScreenAd(std::shared_ptr<AdNetworkCore> core, AdKind kind, std::string adUnitId, std::uint64_t id,
                    std::vector<std::string> keywords)
      : playback_(std::move(core), kind, std::move(adUnitId), id, std::move(keywords)) {}

  AdKind kind() const override { return playback_.kind(); }
  const std::string& adUnitId() const override { return playback_.adUnitId(); }
  bool CanShowAd() const override { return playback_.CanShow(); }
  void Destroy() override { playback_.Destroy(); }
  std::string GetResponseInfo() const override { return playback_.ResponseInfo(); }

 protected:
  void ShowAd(RewardCallback onRewardEarned) override {
    // The playback receives a share of this ad, so the ad must already be owned by a shared_ptr or
    // shared_from_this() throws. `this->` is required because the base class depends on Kind.
    playback_.Show(this->shared_from_this(), std::move(onRewardEarned));
  }

 private:
  AdPlayback playback_;
};

}  // namespace platform
