/*
 * Wraps a FullScreenAdCore fixed to the interstitial format, so no reward is scheduled and the
 * show reports a watch time of 0. The calls pass straight through, and the core decides whether a
 * load or show is allowed. Listeners are added on references into the core, and destroying the ad
 * clears them.
 */
#include "kits/adsdk/interstitial_ad.h"

#include "kits/adsdk/full_screen_ad_core.h"

namespace adsdk {

InterstitialAd::InterstitialAd(std::string unitId)
    : core_(std::make_shared<FullScreenAdCore>(AdFormat::Interstitial, std::move(unitId))) {}
InterstitialAd::~InterstitialAd() { core_->Destroy(true); }

void InterstitialAd::Load(const AdRequest& request) { core_->Load(request); }
bool InterstitialAd::isLoaded() const { return core_->isLoaded(); }
void InterstitialAd::Show() { core_->Show(); }
void InterstitialAd::Destroy() { core_->Destroy(); }
const std::string& InterstitialAd::unitId() const { return core_->unitId(); }

AdEvent<>& InterstitialAd::OnAdLoaded() { return core_->loaded; }
AdEvent<const std::string&>& InterstitialAd::OnAdFailedToLoad() { return core_->failedToLoad; }
AdEvent<>& InterstitialAd::OnAdOpening() { return core_->opening; }
AdEvent<>& InterstitialAd::OnAdClosed() { return core_->closed; }
AdEvent<>& InterstitialAd::OnAdLeavingApplication() { return core_->leftApplication; }
AdEvent<const std::string&>& InterstitialAd::OnAdFailedToShow() { return core_->failedToShow; }

}  // namespace adsdk
