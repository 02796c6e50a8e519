#pragma once
// Starts the ad layer in a scene and turns "show an ad" into an ordered fallback: interstitials
// 1, 2, 3 of network A, then network B's placement; rewarded videos likewise; and switches
// between the top banner and the bottom-left rectangle, keeping them exclusive. Also network B's
// listener. An ordinary scene component: each scene holding one repeats the start-up (units
// already cached and loaded send no new request).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/adsdk/video_ads_listener.h"

#include <functional>
#include <string>

namespace vesk {

class CustomAdmanager : public engine::Behaviour, public adsdk::VideoAdsListener {
  VESK_TYPE(CustomAdmanager, engine::Behaviour)

  static void RegisterType();

  // The first live manager; a later one stays unregistered until this one is destroyed.
  static engine::Ref<CustomAdmanager> instance;
  // The registered manager if it lives in the current world, else null.
  [[nodiscard]] static CustomAdmanager* Registered();

  void OnCreate() override;

  void ShowAvailable_ad();
  void ShowAvailableRewardAds();
  // The same chain; `onRewardEarned` belongs to the one video it shows and runs once if that
  // video is watched to its reward. Dropped when nothing is shown or the video closes early.
  void ShowAvailableRewardAds(std::function<void()> onRewardEarned);
  void ShowRectBanner();
  void ShowSmartBanner();
  void ShowNetworkB_Banner();
  void hideNetworkBBanner();
  void ShowNetworkBInterstitial();
  void ShowNetworkBRewardedVideo();
  void LoadNextScene();
  void LoadPrviousScene();

  // Network C is not wired: the loads scheduled at start-up reach these and do nothing.
  void LoadNetworkCBanner();
  void LoadNetworkCInterstitial();
  void LoadNetworkCRectangleBanner();

  void OnNetworkBAdsReady(const std::string& placementId);
  void OnNetworkBAdsDidError(const std::string& message);
  void OnNetworkBAdsDidStart(const std::string& placementId);
  void OnNetworkBAdsDidFinish(const std::string& placementId, adsdk::ShowResult showResult);

  // True for AdLayerSettings::interstitialQuietSeconds of real time after this manager was
  // created: its scene, and the level it hosts, is starting, and the stores allow no interstitial
  // then. The interstitial chain shows nothing meanwhile.
  [[nodiscard]] bool InterstitialsHeldBack() const;

 private:
  void OnVideoAdsReady(const std::string& placementId) override { OnNetworkBAdsReady(placementId); }
  void OnVideoAdsDidError(const std::string& message) override { OnNetworkBAdsDidError(message); }
  void OnVideoAdsDidStart(const std::string& placementId) override { OnNetworkBAdsDidStart(placementId); }
  void OnVideoAdsDidFinish(const std::string& placementId, adsdk::ShowResult result) override {
    OnNetworkBAdsDidFinish(placementId, result);
  }

  double createdAt_ = 0;                   // real seconds
  std::function<void()> networkBReward_;   // of the network-B rewarded video showing
};

}  // namespace vesk
