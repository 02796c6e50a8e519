/*
 * Registers the engine's core and UI types first and then the ad components that stand on them. No
 * flag is kept here, so each call runs every registration again; a new ad component needs its own
 * line in the list.
 */
#include "game/ads/register_types.h"

#include "engine/core/register_types.h"
#include "engine/ui/register_types.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/banner_ad_strip.h"
#include "game/ads/cp_buttonclick.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/interstitial_ad_show.h"
#include "game/ads/rewarded_video_request.h"
#include "game/ads/show_rect_banner.h"

namespace vesk {

void RegisterGameAdsTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  AdsPlugin::RegisterType();
  CustomAdmanager::RegisterType();
  interstitialAd_Show::RegisterType();
  ShowRectBanner::RegisterType();
  CpButtonclick::RegisterType();
  RewardedVideoRequest::RegisterType();
  BannerAdStrip::RegisterType();
}

}  // namespace vesk
