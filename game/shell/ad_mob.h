#pragma once
// The game's single advertisement manager: a banner at the bottom, timed interstitials, rewarded
// ads, rewarded interstitials and app-open ads on top of the platform's ad client.
//
// Each full-screen kind is loaded ahead of time and reloaded after every showing; a failed load
// of a kind with an AdType is retried after 1-2 s, 2-4 s and 4-8 s, then given up until something
// else loads it. The ad client calls back on its own thread: loads, retry steps and the start of
// a reward's completion go through the world's main-thread queue, so the registered completion
// callbacks always run on the main thread.
//
// Rewarded-ad protocol, for every caller:
//   ADMob::Instance()->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(this, &X::Grant));
//   ADMob::Instance()->ShowRewardedAd();
// The slot holds one callback (a registration replaces the previous one). It runs once, one frame
// after the reward is earned, and the slot is emptied. Without a loaded ad the load-failed panel
// is shown and the registration stays for a later ad.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "game/shell/ad_complete_delegate.h"
#include "game/shell/ad_type.h"

namespace engine {
class GameObject;
}

namespace platform {
class AdClient;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class AppOpenAd;
struct AdError;
}  // namespace platform

namespace game {

class ADMob : public engine::Behaviour {
 public:
  /// The resource the load-failed panel is cloned from.
  static constexpr const char* kLoadFailedPanelName = "AD_LoadFailed";
  /// How long the load-failed panel stays up, in seconds of game time.
  static constexpr float kLoadFailedPanelSeconds = 2.0f;
  /// Retries after the first failed load of a kind (so at most four loads in a row).
  static constexpr int kMaxRetries = 3;
  /// The one keyword of the rewarded interstitial's request.
  static constexpr const char* kRewardedInterstitialKeyword = "halohorns-sample-keyword";

  ADMob();
  ~ADMob() override;

  /// The one live manager, or null when none exists (or it has been destroyed).
  static ADMob* Instance() { return instance_.get(); }

  /// Callback for the next rewarded ad (at most one).
  static inline ADCompleteDelegate OnRewardAdComplete;
  /// Callback for the next rewarded interstitial (at most one).
  static inline ADCompleteDelegate OnRewardedInterstitialAdComplete;

  /// Raised on the main thread when a rewarded ad asked for with ShowRewardedAd ends without a
  /// reward: none was loaded (the load-failed panel shows), it failed to open, or the viewer
  /// closed it early. A screen that put itself away for the ad comes back on it.
  engine::Event<> OnRewardedAdEndedWithoutReward;

  // --- design values --------------------------------------------------------------------------
  /// Use the ad network's public test units instead of the configured ones.
  bool isTestAD = true;
  bool EnableAppOpenOnResume = true;
  /// Interstitials may only be shown once `duration` seconds have passed.
  bool EnableTimedInterstitalAds = true;
  /// Restart the interstitial timer whenever an interstitial or rewarded interstitial is shown.
  bool ResetOnADShowed = false;
  /// The interstitial timer has run out.
  bool FlagInterstitial = false;
  float duration = 20.0f;
  float elapsedTime = 0.0f;

  /// The active unit ids (copied from the Android set in Awake).
  std::string bannerId, appopenId, interId, rewardedId, rewardedinterstitalId;
  /// The Android set: the first four come from assets/ads.json (empty: test units only).
  std::string AndroidBannerId, AndroidAppOpenId, AndroidInterstitalId, AndroidRewardedId;
  std::string AndroidRewardedInterstitialID = "ca-app-pub-3940256099942544/5354046379";
  std::string IOSBannerId = "ca-app-pub-3940256099942544/2934735716";
  std::string IOSAppOpenId = "ca-app-pub-3940256099942544/9257395921";
  std::string IOSInterstitalId = "ca-app-pub-3940256099942544/4411468910";
  std::string IOSRewardedId = "ca-app-pub-3940256099942544/1712485313";
  std::string IOSRewardedInterstitialID = "ca-app-pub-3940256099942544/6978759866";

  /// A full-screen ad (or the store review) has the screen: the next resume is its return and
  /// shows no app-open ad. Other systems set it before flows that leave the app.
  bool isADShowing = false;

  // --- hooks ----------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;

  // --- operations -----------------------------------------------------------------------------
  /// Empties the rewarded slot, then puts `newMethod` in it.
  void AddMethodOnRewardAdComplete(ADCompleteDelegate newMethod);
  /// Shows the loaded rewarded ad, or the load-failed panel.
  void ShowRewardedAd();
  /// A rewarded ad is held and the client says it can be shown.
  bool IsRewardedAdLoaded() const;
  void AddMethodOnRewardedInterstitialAdComplete(ADCompleteDelegate newMethod);
  /// Shows the loaded rewarded interstitial, or the load-failed panel.
  void ShowRewardedInterstitialAd();
  /// Shows the loaded interstitial if it is ready and the timer allows it; else error-logs
  /// "Interstitial ad is not ready yet.".
  void ShowInterstitialAd();
  /// Shows the loaded app-open ad if it can be shown; otherwise does nothing.
  void ShowAppOpenAd();
  /// An app-open ad is held and the client says it can be shown.
  bool CanShowAppOpenAd() const;
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  /// Loads (through the main-thread queue) a full-screen kind; also what a retry ends with.
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadAppOpenAd();
  /// Loads the rewarded interstitial at once (it is not loaded at start-up).
  void LoadRewardedInterstitialAd();
  void LoadBannerAd();

  /// Loads every kind again that gave up after its retries, with its retries afresh: a short
  /// outage must not leave the reward buttons dead until the game restarts. Runs when the
  /// network comes back and when a rewarded ad is asked for while none is loaded.
  void ReloadGivenUp();
  /// The kind failed its last retry and waits for ReloadGivenUp.
  bool HasGivenUp(AdType type) const { return givenUp_[static_cast<std::size_t>(type)]; }

  /// Retries made since the last successful load of `type`.
  int retryCount(AdType type) const;
  /// The load-failed panel, once it has been created (null before, or after its scene went).
  engine::GameObject* loadFailedPanel() const { return _loadFailedPanel.get(); }

 private:
  struct Shared;

  platform::AdClient* Client() const;
  std::string UnitId(const std::string& active, std::string_view test) const;
  void RetryAfterFailure(AdType type);
  engine::Routine RetryRoutine(AdType type, float delay);
  engine::Routine RewardCompleteRoutine(bool interstitialSlot);
  engine::Routine ShowLoadFailedPanel();
  void CreateBannerView();
  void LoadBannerNow();
  void LoadNow(AdType type);

  static inline engine::Ref<ADMob> instance_;

  // Everything the ad client's threads touch lives here, behind one lock.
  std::shared_ptr<Shared> shared_;
  engine::Ref<engine::GameObject> _loadFailedPanel;
  bool initialized_ = false;
  std::array<bool, 3> givenUp_{};
  bool wasOnline_ = true;
  engine::Random retryRandom_{0xAD5EEDu};
};

}  // namespace game
