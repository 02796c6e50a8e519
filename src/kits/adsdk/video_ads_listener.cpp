/*
 * Unregisters a listener as it dies, since VideoAds holds plain pointers.
 */
#include "kits/adsdk/video_ads_listener.h"

#include "kits/adsdk/video_ads.h"

namespace adsdk {

VideoAdsListener::~VideoAdsListener() { VideoAds::RemoveListener(*this); }

}  // namespace adsdk
