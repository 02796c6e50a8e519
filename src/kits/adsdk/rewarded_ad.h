#pragma once
// A network A rewarded video for one ad unit. Like InterstitialAd, plus OnUserEarnedReward:
// it is delivered once the configured watch time has passed while the ad is shown (or at the
// close, when the close comes at or after the watch time), and always before OnAdClosed. A close
// before the watch time delivers OnAdClosed alone. Amount and type come from the config.
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/ad_request.h"
#include "kits/adsdk/reward.h"

#include <memory>
#include <string>

namespace adsdk {

class FullScreenAdCore;

class RewardedAd {
 public:
  explicit RewardedAd(std::string unitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void Load(const AdRequest& request);
  [[nodiscard]] bool isLoaded() const;
  void Show();
  void Destroy();
  [[nodiscard]] const std::string& unitId() const;

  AdEvent<>& OnAdLoaded();
  AdEvent<const std::string&>& OnAdFailedToLoad();
  AdEvent<>& OnAdOpening();
  AdEvent<const std::string&>& OnAdFailedToShow();
  AdEvent<const Reward&>& OnUserEarnedReward();
  AdEvent<>& OnAdClosed();
  AdEvent<>& OnAdLeavingApplication();

 private:
  std::shared_ptr<FullScreenAdCore> core_;
};

}  // namespace adsdk
