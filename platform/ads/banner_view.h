#pragma once
// A banner strip. It is visible from creation; LoadAd fills it, and a visible filled banner
// records an impression. Events arrive on the network's own thread, like a full-screen ad's.
#include <string>

#include "platform/ads/ad_error.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_value.h"
#include "platform/ads/banner_layout.h"
#include "platform/app_info/signal.h"

namespace platform {

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual const std::string& adUnitId() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the banner; later calls are logged and skipped, and no event runs again.
  virtual void Destroy() = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsLoaded() const = 0;
  /// Empty until a load has succeeded.
  virtual std::string GetResponseInfo() const = 0;

  Signal<> OnBannerAdLoaded;
  Signal<const AdError&> OnBannerAdLoadFailed;
  Signal<const AdValue&> OnAdPaid;
  Signal<> OnAdImpressionRecorded;
  Signal<> OnAdClicked;
  /// A click opened the banner's landing page over the app, and the page was closed again.
  Signal<> OnAdFullScreenContentOpened;
  Signal<> OnAdFullScreenContentClosed;
};

}  // namespace platform
