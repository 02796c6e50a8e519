/*
 * Passes ad requests on to the registered CustomAdmanager, which is looked up afresh for each
 * request instead of being kept between calls. The three show operations share one lookup that
 * logs a missing manager and yields null, so the request then ends quietly.
 */
#include "game/ads/interstitial_ad_show.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/ads/custom_admanager.h"

namespace vesk {
namespace {

// A scene without a manager gets a line instead of an ad.
CustomAdmanager* Manager() {
  CustomAdmanager* m = CustomAdmanager::Registered();
  if (!m) engine::Log::Warning("Dravlin: no CustomAdmanager is registered; ad request skipped");
  return m;
}

}  // namespace

void interstitialAd_Show::ShowInterstitialAd() {
  if (auto* m = Manager()) m->ShowAvailable_ad();
}

void interstitialAd_Show::showRewardedVideo() {
  if (auto* m = Manager()) m->ShowAvailableRewardAds();
}

void interstitialAd_Show::showSmartBanner() {
  if (auto* m = Manager()) m->ShowSmartBanner();
}

// Takes the event name so that it can be bound like the others, but leaves it unused.
void interstitialAd_Show::TrackEvent_caller(const std::string&) {}

void interstitialAd_Show::RegisterType() {
  using S = interstitialAd_Show;
  engine::Register<S>()
      .Method("ShowInterstitialAd", &S::ShowInterstitialAd)
      .Method("showRewardedVideo", &S::showRewardedVideo)
      .Method("showSmartBanner", &S::showSmartBanner)
      .Method("TrackEvent_caller", &S::TrackEvent_caller);
}

}  // namespace vesk
