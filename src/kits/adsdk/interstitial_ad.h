#pragma once
// A network A interstitial for one ad unit. Load it, wait for OnAdLoaded, Show it: it covers the
// screen until closed (AdSimulator::CloseShownAd). Showing consumes it: load again after
// OnAdClosed. Loading replaces a load in flight; loading a loaded ad fetches a new one (not
// loaded until it answers). Events arrive between frames. Owned by the caller; destroying the object destroys
// the ad (pending events are dropped, a shown ad is taken off the screen without OnAdClosed).
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/ad_request.h"

#include <memory>
#include <string>

namespace adsdk {

class FullScreenAdCore;

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void Load(const AdRequest& request);
  [[nodiscard]] bool isLoaded() const;
  void Show();
  void Destroy();
  [[nodiscard]] const std::string& unitId() const;

  AdEvent<>& OnAdLoaded();
  AdEvent<const std::string&>& OnAdFailedToLoad();  // "No fill", "Invalid ad unit id"
  AdEvent<>& OnAdOpening();
  AdEvent<>& OnAdClosed();
  AdEvent<>& OnAdLeavingApplication();               // the user clicked the ad
  AdEvent<const std::string&>& OnAdFailedToShow();  // not loaded, or another ad is showing

 private:
  std::shared_ptr<FullScreenAdCore> core_;
};

}  // namespace adsdk
