/*
 * Wraps a FullScreenAdCore fixed to the rewarded format, which is what makes Show start the watch
 * timer and read the reward from the settings. The calls pass straight through to the core, which
 * also keeps the reward ahead of the closed event. Destroying the ad mid-show cancels that timer,
 * so nothing is earned.
 */
#include "kits/adsdk/rewarded_ad.h"

#include "kits/adsdk/full_screen_ad_core.h"

namespace adsdk {

RewardedAd::RewardedAd(std::string unitId)
    : core_(std::make_shared<FullScreenAdCore>(AdFormat::Rewarded, std::move(unitId))) {}
RewardedAd::~RewardedAd() { core_->Destroy(true); }

void RewardedAd::Load(const AdRequest& request) { core_->Load(request); }
bool RewardedAd::isLoaded() const { return core_->isLoaded(); }
void RewardedAd::Show() { core_->Show(); }
void RewardedAd::Destroy() { core_->Destroy(); }
const std::string& RewardedAd::unitId() const { return core_->unitId(); }

AdEvent<>& RewardedAd::OnAdLoaded() { return core_->loaded; }
AdEvent<const std::string&>& RewardedAd::OnAdFailedToLoad() { return core_->failedToLoad; }
AdEvent<>& RewardedAd::OnAdOpening() { return core_->opening; }
AdEvent<const std::string&>& RewardedAd::OnAdFailedToShow() { return core_->failedToShow; }
AdEvent<const Reward&>& RewardedAd::OnUserEarnedReward() { return core_->earnedReward; }
AdEvent<>& RewardedAd::OnAdClosed() { return core_->closed; }
AdEvent<>& RewardedAd::OnAdLeavingApplication() { return core_->leftApplication; }

}  // namespace adsdk
