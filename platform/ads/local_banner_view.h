#pragma once
// A local banner: filled after the load latency by the same rolls as full-screen ads; a filled,
// visible banner records one impression (and pays for it) per load.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/ad_network_core.h"
#include "platform/ads/banner_state.h"
#include "platform/ads/banner_view.h"

namespace platform {

class LocalBannerView final : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
 public:
  LocalBannerView(std::shared_ptr<AdNetworkCore> core, std::string adUnitId, AdSize size, AdPosition position,
                  std::uint64_t id);
  ~LocalBannerView() override;

  const std::string& adUnitId() const override { return adUnitId_; }
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  bool IsVisible() const override;
  bool IsLoaded() const override;
  std::string GetResponseInfo() const override;

  bool destroyed() const;
  /// The viewer taps the banner: "clicked", then its landing page opens ("opened"). Without a
  /// presenter the viewer closes the page after the network's view time. False when the banner
  /// is not filled and visible, or its page is already open.
  bool Click();
  /// The viewer closes the landing page ("closed"); false when none is open.
  bool ClosePage();
  BannerState State() const;

 private:
  bool Usable(const char* operation) const;
  void Complete(std::uint64_t loadNumber, std::vector<std::string> keywords);
  void RecordImpression();

  std::shared_ptr<AdNetworkCore> core_;
  const std::string adUnitId_;
  const AdSize size_;
  const AdPosition position_;
  const std::uint64_t id_;
  const std::shared_ptr<LifetimeGuard> guard_ = std::make_shared<LifetimeGuard>();

  mutable std::mutex mutex_;
  bool destroyed_ = false;
  bool visible_ = true;
  bool loaded_ = false;
  bool impressionRecorded_ = false;
  bool pageOpen_ = false;
  std::uint64_t pages_ = 0;  // which opening a scheduled automatic close belongs to
  std::uint64_t loads_ = 0;  // a newer LoadAd supersedes the answer of an older one
  std::string responseInfo_;
};

}  // namespace platform
