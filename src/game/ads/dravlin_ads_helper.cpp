/*
 * Turns calls that name an ad by number into AdsPlugin calls, supplying the unit identifier from
 * MediationSettings and, for loads, a fixed size or position. The file-local functions fetch the
 * wrapper through Plugin and do nothing, or answer false, when there is none. Smart banner loads
 * and shows first hide banner 1 and rectangle 1, whichever banner is asked for; hides and
 * rectangle calls touch just their own unit. Network-B calls go straight to adsdk::VideoAds. No
 * state is kept here.
 */
#include "game/ads/dravlin_ads_helper.h"

#include "engine/core/log.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "kits/adsdk/video_ads.h"

namespace vesk {
namespace {

using M = MediationSettings;
using adsdk::AdPosition;
using adsdk::AdSize;

// The wrapper, or null with the reason logged: a scene without one gets a line, not a crash.
AdsPlugin* Plugin() {
  // Callers pass the settings strings by reference before this line has run:
  // LoadRewarded(M::rewardedAdUnitId1) binds the string, Plugin loads the settings, and only then
  // is the text read. Taking the unit by value in those functions would copy it before the first
  // load.
  MediationSettings::EnsureLoaded();
  AdsPlugin* plugin = AdsPlugin::Instance();
  if (!plugin) engine::Log::Error("Dravlin: no AdsPlugin in the loaded scenes; ad call skipped");
  return plugin;
}

void ShowInterstitial(const std::string& unit) {
  if (AdsPlugin* p = Plugin()) p->showInterstitialAd(unit, false);
}
void LoadRect(const std::string& unit) {
  if (AdsPlugin* p = Plugin()) p->LoadRectBanner(unit, AdPosition::BottomLeft);
}
void ShowRect(const std::string& unit) {
  if (AdsPlugin* p = Plugin()) p->showMediumBannerAd(unit);
}
void HideRect(const std::string& unit) {
  if (AdsPlugin* p = Plugin()) p->hideMediumRectBanner(unit);
}
// Goes through LoadBanner rather than the wrapper so that the first pair is hidden too: loading
// banner 2 takes down banner 1 and rectangle 1.
void LoadSmart(const std::string& unit) { DravlinAdsHelper::LoadBanner(unit, AdSize::SmartBanner(), AdPosition::Top); }
void LoadRewarded(const std::string& unit) {
  if (AdsPlugin* p = Plugin()) p->LoadRewardedAd(unit);
}
bool RewardedAvailable(const std::string& unit) {
  AdsPlugin* p = Plugin();
  // A missing wrapper and a video that is not ready both give false, so the rewarded chain in
  // CustomAdmanager moves on to the next source in either case.
  return p && p->IsRewardedAdAvailable(unit);
}
void ShowRewarded(const std::string& unit) {
  if (AdsPlugin* p = Plugin()) p->ShowRewardedVideo(unit);
}

// Banner 1 and rectangle 1 are the pair the game switches between: any banner request hides both.
void HideFirstPair() {
  DravlinAdsHelper::HideMediumRectAd1();
  DravlinAdsHelper::HideSmartBanner1();
}

}  // namespace

void DravlinAdsHelper::LoadAllAds() {
  // Loads banner 1, rectangle 1, rewarded videos 1 to 3 and interstitials 1 to 3. The unnumbered
  // units and banners and rectangles 2 and 3 are not included. Since the banner load passes
  // through LoadBanner, a repeated start-up also hides a banner 1 or rectangle 1 still showing
  // from an earlier scene.
  LoadSmartBanner1();
  LoadRectBanner1();
  LoadRewardedVideo1();
  LoadRewardedVideo2();
  LoadRewardedVideo3();
  if (AdsPlugin* p = Plugin()) {
    p->LoadInterstitialAd(M::Interstial_ad1);
    p->LoadInterstitialAd(M::Interstial_ad2);
    p->LoadInterstitialAd(M::Interstial_ad3);
  }
}

// Reaches banner 1 and rectangle 1; banners shown through the other units are hidden by their own
// calls.
void DravlinAdsHelper::HideAllBannerAds() { HideFirstPair(); }

void DravlinAdsHelper::ShowVideoAd() { ShowInterstitial(M::videoInterstial); }
void DravlinAdsHelper::ShowCpAd() { ShowInterstitial(M::cpInterstial); }
void DravlinAdsHelper::Show_interStitialAd_1() { ShowInterstitial(M::Interstial_ad1); }
void DravlinAdsHelper::Show_interStitialAd_2() { ShowInterstitial(M::Interstial_ad2); }
void DravlinAdsHelper::Show_interStitialAd_3() { ShowInterstitial(M::Interstial_ad3); }

void DravlinAdsHelper::LoadRectBanner() {
  // No identifier is passed for the unnumbered rectangle: AdsPlugin settles which unit it is, in
  // the load, show and hide alike.
  if (AdsPlugin* p = Plugin()) p->requestRectangleAd(AdPosition::BottomLeft);
}
void DravlinAdsHelper::LoadRectBanner1() { LoadRect(M::MediumRectAdUnitId1); }
void DravlinAdsHelper::LoadRectBanner2() { LoadRect(M::MediumRectAdUnitId2); }
void DravlinAdsHelper::LoadRectBanner3() { LoadRect(M::MediumRectAdUnitId3); }
void DravlinAdsHelper::ShowRectBanner() {
  if (AdsPlugin* p = Plugin()) p->showRectangleAd();
}
void DravlinAdsHelper::ShowRectBanner1() { ShowRect(M::MediumRectAdUnitId1); }
void DravlinAdsHelper::ShowRectBanner2() { ShowRect(M::MediumRectAdUnitId2); }
void DravlinAdsHelper::ShowRectBanner3() { ShowRect(M::MediumRectAdUnitId3); }
void DravlinAdsHelper::HideMediumRectAd() {
  if (AdsPlugin* p = Plugin()) p->hideMediumRectAd();
}
void DravlinAdsHelper::HideMediumRectAd1() { HideRect(M::MediumRectAdUnitId1); }
void DravlinAdsHelper::HideMediumRectAd2() { HideRect(M::MediumRectAdUnitId2); }
void DravlinAdsHelper::HideMediumRectAd3() { HideRect(M::MediumRectAdUnitId3); }

void DravlinAdsHelper::LoadSmartBanner() { LoadSmart(M::smartBannerAdUnitId); }
void DravlinAdsHelper::LoadSmartBanner1() { LoadSmart(M::smartBannerAdUnitId1); }
void DravlinAdsHelper::LoadSmartBanner2() { LoadSmart(M::smartBannerAdUnitId2); }
void DravlinAdsHelper::LoadSmartBanner3() { LoadSmart(M::smartBannerAdUnitId3); }
void DravlinAdsHelper::HideSmartBanner() { HideBanner(M::smartBannerAdUnitId); }
void DravlinAdsHelper::HideSmartBanner1() { HideBanner(M::smartBannerAdUnitId1); }
void DravlinAdsHelper::HideSmartBanner2() { HideBanner(M::smartBannerAdUnitId2); }
void DravlinAdsHelper::HideSmartBanner3() { HideBanner(M::smartBannerAdUnitId3); }
void DravlinAdsHelper::ShowSmartBanner() {
  HideFirstPair();
  ShowBanner(M::smartBannerAdUnitId);
}
void DravlinAdsHelper::ShowSmartBanner1() {
  // ShowBanner hides the pair again, so this repeats harmlessly. It does multiply the log, though:
  // without a wrapper one call writes five error lines, two for each hiding of the pair and one
  // for the show.
  HideFirstPair();
  ShowBanner(M::smartBannerAdUnitId1);
}
void DravlinAdsHelper::ShowSmartBanner2() {
  HideFirstPair();
  ShowBanner(M::smartBannerAdUnitId2);
}
void DravlinAdsHelper::ShowSmartBanner3() {
  HideFirstPair();
  ShowBanner(M::smartBannerAdUnitId3);
}

void DravlinAdsHelper::LoadBanner(const std::string& bannerAdUnit, AdSize adSize, AdPosition position) {
  HideFirstPair();
  if (AdsPlugin* p = Plugin()) p->loadBannerAd(bannerAdUnit, adSize, position);
}
void DravlinAdsHelper::ShowBanner(const std::string& bannerAdUnit) {
  // The hide must come before the show, because bannerAdUnit may be banner 1 itself; in the
  // reverse order it would end up hidden.
  HideFirstPair();
  if (AdsPlugin* p = Plugin()) p->ShowBanner(bannerAdUnit);
}
void DravlinAdsHelper::HideBanner(const std::string& adUnit) {
  // Must not hide the first pair from here: HideFirstPair reaches this method through
  // HideSmartBanner1, and the two would call each other without end.
  if (AdsPlugin* p = Plugin()) p->HideBanner(adUnit);
}
void DravlinAdsHelper::LoadSimpleBanner() { HideFirstPair(); }
void DravlinAdsHelper::ShowSimpleBanner() { HideFirstPair(); }
void DravlinAdsHelper::HideSimpleBanner() {}
void DravlinAdsHelper::LoadAdpativeBanner() { HideFirstPair(); }
void DravlinAdsHelper::ShowAdaptiveBanner() { HideFirstPair(); }
void DravlinAdsHelper::HideAdaptiveBanner() {}

void DravlinAdsHelper::LoadRewardedVideo() { LoadRewarded(M::rewardedAdUnitId); }
void DravlinAdsHelper::LoadRewardedVideo1() { LoadRewarded(M::rewardedAdUnitId1); }
void DravlinAdsHelper::LoadRewardedVideo2() { LoadRewarded(M::rewardedAdUnitId2); }
void DravlinAdsHelper::LoadRewardedVideo3() { LoadRewarded(M::rewardedAdUnitId3); }
bool DravlinAdsHelper::IsRewardedAvailable() { return RewardedAvailable(M::rewardedAdUnitId); }
bool DravlinAdsHelper::IsRewardedAvailable_ad1() { return RewardedAvailable(M::rewardedAdUnitId1); }
bool DravlinAdsHelper::IsRewardedAvailable_ad2() { return RewardedAvailable(M::rewardedAdUnitId2); }
bool DravlinAdsHelper::IsRewardedAvailable_ad3() { return RewardedAvailable(M::rewardedAdUnitId3); }
void DravlinAdsHelper::ShowRewardedVideoAd_1() { ShowRewarded(M::rewardedAdUnitId1); }
void DravlinAdsHelper::ShowRewardedVideoAd_2() { ShowRewarded(M::rewardedAdUnitId2); }
void DravlinAdsHelper::ShowRewardedVideoAd_3() { ShowRewarded(M::rewardedAdUnitId3); }

void DravlinAdsHelper::ShowRewardedVideo(std::function<void()> action) {
  // Uses the unnumbered unit, which LoadAllAds does not load, so LoadRewardedVideo has to run
  // beforehand. The result is discarded: a caller is not told whether the video started, and the
  // action is dropped if it did not.
  if (AdsPlugin* p = Plugin()) (void)p->ShowRewardedVideo(M::rewardedAdUnitId, std::move(action));
}

void DravlinAdsHelper::LoadNetworkCBanner() {}
void DravlinAdsHelper::hideNetworkCBanner() {}
void DravlinAdsHelper::ShowNetworkCBanner() {}
void DravlinAdsHelper::LoadNetworkCInterstitial() {}
void DravlinAdsHelper::ShowNetworkCInterstitialAd() {}
void DravlinAdsHelper::ShowNetworkCRewardedVideoAd() {}
void DravlinAdsHelper::LoadNetworkCRectangleBanner() {}
void DravlinAdsHelper::ShowNetworkCRectangleBanner() {}

void DravlinAdsHelper::ShowNetworkB_Banner() {
  // Loaded explicitly because the network-B calls do not pass through Plugin, which does this for
  // the others. Hiding the banner reads no setting and needs no load.
  MediationSettings::EnsureLoaded();
  // The network's default placement answers for the banner, as its query without a name does.
  if (adsdk::VideoAds::IsReady()) adsdk::VideoAds::ShowBanner(M::bannerPlacementId);
}
void DravlinAdsHelper::hideNetworkBBanner() { adsdk::VideoAds::HideBanner(false); }
void DravlinAdsHelper::ShowNetworkBInterstitial() {
  MediationSettings::EnsureLoaded();
  // Does nothing, without a log line, when the placement is not ready; the method of the same name
  // in CustomAdmanager logs that case.
  if (adsdk::VideoAds::IsReady(M::interstitialPlacementId)) adsdk::VideoAds::Show(M::interstitialPlacementId);
}
void DravlinAdsHelper::ShowNetworkBRewardedVideo() {
  MediationSettings::EnsureLoaded();
  if (adsdk::VideoAds::IsReady(M::rewardedPlacementId)) adsdk::VideoAds::Show(M::rewardedPlacementId);
}

}  // namespace vesk
