/*
 * Picks an ad by asking the units in a fixed order whether they are ready and showing the first
 * that is. OnCreate starts the loads and network B; the show methods then only query and show. A
 * reward callback takes one of two routes: with network A it goes to AdsPlugin along with the
 * video, with network B it waits in networkBReward_ until OnNetworkBAdsDidFinish takes it out.
 */
#include "game/ads/custom_admanager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/ad_layer_settings.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/dravlin_ads_helper.h"
#include "game/ads/mediation_settings.h"
#include "game/core/world_lookup.h"
#include "kits/adsdk/video_ads.h"

namespace vesk {

using M = MediationSettings;
using H = DravlinAdsHelper;

engine::Ref<CustomAdmanager> CustomAdmanager::instance;

CustomAdmanager* CustomAdmanager::Registered() {
  CustomAdmanager* m = instance.get();
  // A manager from another world does not count as registered, so OnCreate lets one of the current
  // world take its place.
  return m && &m->world() == engine::World::Current() ? m : nullptr;
}

void CustomAdmanager::OnCreate() {
  // The settings come first because the loads and the network-B start below read their
  // identifiers. The listener is added before Initialize so that this manager is already listening
  // when initialisation raises its events.
  MediationSettings::EnsureLoaded();
  createdAt_ = engine::Time::realtimeSinceStartupAsDouble();
  if (!Registered()) instance = this;
  H::LoadAllAds();
  adsdk::VideoAds::AddListener(*this);
  // Once per process: the network ignores (and warns of) a second initialisation anyway.
  if (!adsdk::VideoAds::isInitialized()) adsdk::VideoAds::Initialize(M::NetworkBAdsID, M::testMode);
  // These strings match the names given to Method in RegisterType; rename both together.
  Invoke("LoadNetworkCBanner", 4);
  Invoke("LoadNetworkCInterstitial", 6);
  Invoke("LoadNetworkCRectangleBanner", 2);
}

bool CustomAdmanager::InterstitialsHeldBack() const {
  // Measured in real time, so a paused or slowed game clock does not lengthen the wait. The
  // comparison is strict: with a setting of 30, an age of 29.9 is held back and 30 is not.
  return engine::Time::realtimeSinceStartupAsDouble() - createdAt_ < AdLayerSettings::interstitialQuietSeconds;
}

void CustomAdmanager::ShowAvailable_ad() {
  if (InterstitialsHeldBack()) {
    engine::Log::Info("Dravlin: no interstitial while a level starts");
    return;
  }
  AdsPlugin* plugin = AdsPlugin::Instance();
  // Readiness is tested before each show because a taken branch ends the chain, whether or not its
  // ad appears. Without a wrapper all three network-A tests fail and network B gets its turn.
  if (plugin && plugin->IsInterstialAvailable(M::Interstial_ad1)) {
    H::Show_interStitialAd_1();
  } else if (plugin && plugin->IsInterstialAvailable(M::Interstial_ad2)) {
    H::Show_interStitialAd_2();
  } else if (plugin && plugin->IsInterstialAvailable(M::Interstial_ad3)) {
    H::Show_interStitialAd_3();
  } else if (adsdk::VideoAds::IsReady(M::interstitialPlacementId)) {
    adsdk::VideoAds::Show(M::interstitialPlacementId);
  } else {
    engine::Log::Info("Dravlin: no interstitial is ready; none shown");
  }
}

void CustomAdmanager::ShowAvailableRewardAds() { ShowAvailableRewardAds(nullptr); }

void CustomAdmanager::ShowAvailableRewardAds(std::function<void()> onRewardEarned) {
  const std::string* unit = nullptr;
  // The first ready unit wins: with 1 not ready and 2 and 3 ready, 2 is shown.
  if (H::IsRewardedAvailable_ad1()) unit = &M::rewardedAdUnitId1;
  else if (H::IsRewardedAvailable_ad2()) unit = &M::rewardedAdUnitId2;
  else if (H::IsRewardedAvailable_ad3()) unit = &M::rewardedAdUnitId3;
  if (unit) {
    // ShowRewardedVideoAd_N, with this call's callback given to that one video.
    if (AdsPlugin* plugin = AdsPlugin::Instance()) (void)plugin->ShowRewardedVideo(*unit, std::move(onRewardEarned));
  } else if (adsdk::VideoAds::IsReady(M::rewardedPlacementId)) {
    // Stored before Show so that it is in place whenever the finish event comes. An empty callback
    // is stored too, which replaces any older one and keeps this video from paying it.
    networkBReward_ = std::move(onRewardEarned);
    adsdk::VideoAds::Show(M::rewardedPlacementId);
  } else {
    engine::Log::Info("Dravlin: no rewarded video is ready; none shown");
    H::ShowNetworkCRewardedVideoAd();
  }
}

void CustomAdmanager::ShowRectBanner() {
  // The helper's rectangle show hides nothing itself, so this line is what keeps the two
  // exclusive. In ShowSmartBanner the helper hides the pair once more on its own.
  H::HideSmartBanner1();
  H::ShowRectBanner1();
}

void CustomAdmanager::ShowSmartBanner() {
  H::HideMediumRectAd1();
  H::ShowSmartBanner1();
}

void CustomAdmanager::ShowNetworkB_Banner() {
  if (adsdk::VideoAds::IsReady()) adsdk::VideoAds::ShowBanner(M::bannerPlacementId);
}

void CustomAdmanager::hideNetworkBBanner() { adsdk::VideoAds::HideBanner(false); }

void CustomAdmanager::ShowNetworkBInterstitial() {
  if (adsdk::VideoAds::IsReady(M::interstitialPlacementId)) adsdk::VideoAds::Show(M::interstitialPlacementId);
  else engine::Log::Info("interstitial is not ready at the moment! Please try again later!");
}

void CustomAdmanager::ShowNetworkBRewardedVideo() {
  if (adsdk::VideoAds::IsReady(M::rewardedPlacementId)) adsdk::VideoAds::Show(M::rewardedPlacementId);
  else engine::Log::Info("Rewarded video is not ready at the moment! Please try again later!");
}

void CustomAdmanager::LoadNextScene() {
  (void)WorldLookup::Scenes().LoadSceneAsync(std::string_view(AdLayerSettings::adTestNextScene));
}

void CustomAdmanager::LoadPrviousScene() {
  (void)WorldLookup::Scenes().LoadSceneAsync(std::string_view(AdLayerSettings::adTestPreviousScene));
}

void CustomAdmanager::LoadNetworkCBanner() {}
void CustomAdmanager::LoadNetworkCInterstitial() {}
void CustomAdmanager::LoadNetworkCRectangleBanner() {}

// Nothing to record in these events: the chains ask IsReady at the moment of a show.
void CustomAdmanager::OnNetworkBAdsReady(const std::string&) {}
void CustomAdmanager::OnNetworkBAdsDidError(const std::string&) {}
void CustomAdmanager::OnNetworkBAdsDidStart(const std::string&) {}

void CustomAdmanager::OnNetworkBAdsDidFinish(const std::string& placementId, adsdk::ShowResult showResult) {
  // Only a callback handed to the rewarded chain listens for the outcome; it ends with its video.
  if (placementId != M::rewardedPlacementId || !networkBReward_) return;
  // Taken out and cleared before it runs, because the reward may start another video whose
  // callback must not be wiped afterwards. A moved-from std::function has an unspecified state,
  // hence the explicit nullptr. Any result other than Finished drops the callback.
  auto reward = std::move(networkBReward_);
  networkBReward_ = nullptr;
  if (showResult == adsdk::ShowResult::Finished) reward();
}

void CustomAdmanager::RegisterType() {
  using C = CustomAdmanager;
  // ShowAvailableRewardAds has two overloads; the empty Overload<> selects the one without
  // arguments.
  engine::Register<C>()
      .Method("ShowAvailable_ad", &C::ShowAvailable_ad)
      .Method("ShowAvailableRewardAds", engine::Overload<>(&C::ShowAvailableRewardAds))
      .Method("ShowRectBanner", &C::ShowRectBanner)
      .Method("ShowSmartBanner", &C::ShowSmartBanner)
      .Method("ShowNetworkB_Banner", &C::ShowNetworkB_Banner)
      .Method("hideNetworkBBanner", &C::hideNetworkBBanner)
      .Method("ShowNetworkBInterstitial", &C::ShowNetworkBInterstitial)
      .Method("ShowNetworkBRewardedVideo", &C::ShowNetworkBRewardedVideo)
      .Method("LoadNextScene", &C::LoadNextScene)
      .Method("LoadPrviousScene", &C::LoadPrviousScene)
      .Method("LoadNetworkCBanner", &C::LoadNetworkCBanner)
      .Method("LoadNetworkCInterstitial", &C::LoadNetworkCInterstitial)
      .Method("LoadNetworkCRectangleBanner", &C::LoadNetworkCRectangleBanner)
      .Method("OnNetworkBAdsReady", &C::OnNetworkBAdsReady)
      .Method("OnNetworkBAdsDidError", &C::OnNetworkBAdsDidError)
      .Method("OnNetworkBAdsDidStart", &C::OnNetworkBAdsDidStart);
}

}  // namespace vesk
