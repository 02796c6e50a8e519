#pragma once
// The ad layer's vocabulary: static operations that name an ad by its role (smart banner 2,
// rewarded video 1, the cross-promotion interstitial), pick its identifier from
// MediationSettings and call the wrapper (AdsPlugin::Instance) or network B. No state of its own;
// no fallback (the chains are CustomAdmanager's). Show operations never load.
//
// Every banner load or show first hides rectangle 1 and banner 1, so those two stay exclusive;
// rectangle operations do not hide the banner. Without a wrapper in the loaded scenes a call
// that needs one is logged and does nothing.
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_size.h"

#include <functional>
#include <string>

namespace vesk {

class DravlinAdsHelper {
 public:
  DravlinAdsHelper() = delete;

  // Banner 1 (top), rectangle 1 (bottom-left), rewarded 1-3, interstitials 1-3, in that order.
  static void LoadAllAds();
  static void HideAllBannerAds();

  static void ShowVideoAd();
  static void ShowCpAd();
  static void Show_interStitialAd_1();
  static void Show_interStitialAd_2();
  static void Show_interStitialAd_3();

  static void LoadRectBanner();
  static void LoadRectBanner1();
  static void LoadRectBanner2();
  static void LoadRectBanner3();
  static void ShowRectBanner();
  static void ShowRectBanner1();
  static void ShowRectBanner2();
  static void ShowRectBanner3();
  static void HideMediumRectAd();
  static void HideMediumRectAd1();
  static void HideMediumRectAd2();
  static void HideMediumRectAd3();

  static void LoadSmartBanner();
  static void LoadSmartBanner1();
  static void LoadSmartBanner2();
  static void LoadSmartBanner3();
  static void HideSmartBanner();
  static void HideSmartBanner1();
  static void HideSmartBanner2();
  static void HideSmartBanner3();
  static void ShowSmartBanner();
  static void ShowSmartBanner1();
  static void ShowSmartBanner2();
  static void ShowSmartBanner3();
  static void LoadBanner(const std::string& bannerAdUnit, adsdk::AdSize adSize, adsdk::AdPosition position);
  static void ShowBanner(const std::string& bannerAdUnit);
  static void HideBanner(const std::string& adUnit);
  static void LoadSimpleBanner();
  static void ShowSimpleBanner();
  static void HideSimpleBanner();
  static void LoadAdpativeBanner();
  static void ShowAdaptiveBanner();
  static void HideAdaptiveBanner();

  static void LoadRewardedVideo();
  static void LoadRewardedVideo1();
  static void LoadRewardedVideo2();
  static void LoadRewardedVideo3();
  [[nodiscard]] static bool IsRewardedAvailable();
  [[nodiscard]] static bool IsRewardedAvailable_ad1();
  [[nodiscard]] static bool IsRewardedAvailable_ad2();
  [[nodiscard]] static bool IsRewardedAvailable_ad3();
  static void ShowRewardedVideoAd_1();
  static void ShowRewardedVideoAd_2();
  static void ShowRewardedVideoAd_3();
  // The main rewarded unit; `action` (optional) runs once, when this video closes after its
  // reward. It is dropped when the video is not shown or is closed early.
  static void ShowRewardedVideo(std::function<void()> action);

  // Network C is not wired: these do nothing.
  static void LoadNetworkCBanner();
  static void hideNetworkCBanner();
  static void ShowNetworkCBanner();
  static void LoadNetworkCInterstitial();
  static void ShowNetworkCInterstitialAd();
  static void ShowNetworkCRewardedVideoAd();
  static void LoadNetworkCRectangleBanner();
  static void ShowNetworkCRectangleBanner();

  // Network B: each does nothing while its placement is not ready.
  static void ShowNetworkB_Banner();
  static void hideNetworkBBanner();
  static void ShowNetworkBInterstitial();
  static void ShowNetworkBRewardedVideo();
};

}  // namespace vesk
