#pragma once
// The game's wrapper over ad network A: one cache of live ad objects per format, keyed by ad unit
// identifier (by value, so two settings holding the same identifier address one ad). Builds
// every request, logs every network event under "Dravlin: ", reloads interstitials and rewarded
// videos when they close and turns the reward event into a completion that fires on the close.
//
// A single instance kept across scene loads; the caches are process-wide and outlive it. Game
// code reaches it through DravlinAdsHelper and CustomAdmanager. Network events arrive on the main
// thread between frames; an ad whose wrapper is gone has its events dropped.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_request.h"
#include "kits/adsdk/ad_size.h"
#include "kits/adsdk/banner_view.h"
#include "kits/adsdk/interstitial_ad.h"
#include "kits/adsdk/reward.h"
#include "kits/adsdk/rewarded_ad.h"
#include "kits/adsdk/show_result.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

class AdsPlugin : public engine::Behaviour {
  VESK_TYPE(AdsPlugin, engine::Behaviour)

  static void RegisterType();

  // The registered wrapper; else the first active one of the loaded scenes, which is then
  // registered and kept across loads. Null when there is none; never creates one.
  [[nodiscard]] static AdsPlugin* Instance();

  // Read by nothing in the game; kept for scenes.
  static inline bool bannerShouldHide = false;

  // Runs on every rewarded video that closes after the user earned its reward, for as long as
  // a binding or listener stays on it. A callback for one video goes through
  // ShowRewardedVideo(adUnit, onComplete) instead and runs at most once.
  engine::Hook<> onCompleteRewardedVideo;

  void OnCreate() override;

  void initiliazePlugin(bool userConsent);
  // Test devices "SIMULATOR" and testDeviceIDForNetworkA, keyword "game", extra "npa".
  [[nodiscard]] adsdk::AdRequest CreateAdRequest() const;

  // ---- banners and medium rectangles (one cache)
  [[nodiscard]] std::unique_ptr<adsdk::BannerView> CreateBannerAd(const std::string& adUnitId, adsdk::AdSize size,
                                                                   adsdk::AdPosition position);
  [[nodiscard]] std::unique_ptr<adsdk::BannerView> CreateAdaptiveBanner(const std::string& adUnitId,
                                                                        adsdk::AdPosition position);
  // Idempotent per identifier: a cached identifier is left as it is, whatever size or position.
  void requestBannerAd(const std::string& adUnitId, adsdk::AdSize size, adsdk::AdPosition position);
  void requestBannerAd();  // the main banner with bannerSize at bannerPosition
  void RequestAdaptiveBanner(const std::string& adUnitId, adsdk::AdPosition position);
  void loadBannerAd(const std::string& adUnitId, adsdk::AdSize size, adsdk::AdPosition position);
  void LoadAdaptiveBanner(const std::string& adUnitId, adsdk::AdPosition position);
  void showBannerAd(const std::string& adUnitId);
  void ShowBanner(const std::string& adUnitId);
  void hideBannerAd(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void destroyBannerAd(const std::string& adUnitId);
  void destroyBannerAd();
  void requestRectangleAd(adsdk::AdPosition position);
  void LoadRectBanner(const std::string& adUnitId, adsdk::AdPosition position);
  void showRectangleAd();
  void showMediumBannerAd(const std::string& adUnitId);
  void hideMediumRectAd();
  void hideMediumRectBanner(const std::string& adUnitId);
  void destroyRectangleAd();

  // ---- interstitials
  [[nodiscard]] std::unique_ptr<adsdk::InterstitialAd> CreateInterstitialAd(const std::string& adUnitId);
  void LoadInterstitialAd(const std::string& adUnitId);
  // `shouldShowAfterLoading` has no effect.
  void showInterstitialAd(const std::string& adUnitId, bool shouldShowAfterLoading);
  [[nodiscard]] bool IsInterstialAvailable(const std::string& adUnitId) const;
  void destroyInterstitialAd(const std::string& adUnitId);

  // ---- rewarded videos
  [[nodiscard]] std::unique_ptr<adsdk::RewardedAd> CreateRewardedAd(const std::string& adUnitId);
  void LoadRewardedAd(const std::string& adUnitId);
  [[nodiscard]] bool IsRewardedAdAvailable(const std::string& adUnitId) const;
  void ShowRewardedVideo(const std::string& adUnitId);
  // The same; `onComplete` belongs to this one video: it runs once if the video closes after
  // its reward, and is dropped if it closes early or is not shown. True when the show started.
  bool ShowRewardedVideo(const std::string& adUnitId, std::function<void()> onComplete);
  void destroyRewardedAd(const std::string& adUnitId);

  // ---- network A events
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const adsdk::Reward& reward);
  void HandleRewardedAdClosed();
  // Network A's failed-to-show of an interstitial (not logged by name; it only ends the show).
  void HandleInterstitialFailedToShow(const std::string& message);

  // Placeholders: the wrapper is no network-B listener and network C is not wired.
  void OnNetworkBAdsReady(const std::string& placementId);
  void OnNetworkBAdsDidError(const std::string& message);
  void OnNetworkBAdsDidStart(const std::string& placementId);
  void OnNetworkBAdsDidFinish(const std::string& placementId, adsdk::ShowResult showResult);
  void LoadNetworkCBanner();
  void LoadNetworkCInterstitial();
  void LoadNetworkCRectangleBanner();

  // ---- for tests, tools and whoever draws banners
  [[nodiscard]] static const adsdk::BannerView* CachedBanner(const std::string& adUnitId);
  [[nodiscard]] static bool HasInterstitial(const std::string& adUnitId);
  [[nodiscard]] static bool HasRewarded(const std::string& adUnitId);
  // Destroys every cached ad and forgets the registered wrapper (a fresh process, for tests).
  static void ClearCaches();

  [[nodiscard]] bool IsRewardedComplete() const { return _IsRewardedComplete; }
  [[nodiscard]] const std::string& tempInterId() const { return _tempInterId; }
  [[nodiscard]] const std::string& tempRewardedId() const { return _tempRewardedId; }

 protected:
  bool _IsRewardedComplete = false;
  std::string _tempInterId;
  std::string _tempRewardedId;

 private:
  using BannerCache = std::map<std::string, std::unique_ptr<adsdk::BannerView>, std::less<>>;
  using InterstitialCache = std::map<std::string, std::unique_ptr<adsdk::InterstitialAd>, std::less<>>;
  using RewardedCache = std::map<std::string, std::unique_ptr<adsdk::RewardedAd>, std::less<>>;
  static BannerCache& Banners();
  static InterstitialCache& Interstitials();
  static RewardedCache& Rewardeds();

  [[nodiscard]] bool GetBannerShouldHide() const { return bannerShouldHide; }
  void SetBannerShouldHide(bool value) { bannerShouldHide = value; }
  void SubscribeBanner(adsdk::BannerView& view);
  void EndRewardedShow();

  static inline engine::Ref<AdsPlugin> instance_;
  // One full-screen show of each format at a time: a second show while ours is on screen would
  // otherwise overwrite the identifier to reload and the reward state of the one showing.
  bool interstitialShowing_ = false;
  bool rewardedShowing_ = false;
  std::vector<std::function<void()>> showCallbacks_;  // of the rewarded video showing
};

}  // namespace vesk
