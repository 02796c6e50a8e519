#pragma once
// Network B, the video-ad network: initialise with the game id, then its placements (listed in
// the config, as on the network's dashboard) load on their own; ask IsReady and Show. A shown
// placement covers the screen until closed and loads again afterwards; an unfilled placement
// retries after the configured delay. A banner placement is shown with ShowBanner instead.
// Listener callbacks arrive between frames. Main thread only.
#include "kits/adsdk/show_result.h"

#include <string>
#include <string_view>

namespace adsdk {

class VideoAdsListener;

class VideoAds {
 public:
  // [Limit: gameId not empty] An empty id is refused (logged, OnVideoAdsDidError). A second call
  // is ignored (logged). Test mode is reported only: the simulator serves test ads either way.
  static void Initialize(std::string gameId, bool testMode);
  [[nodiscard]] static bool isInitialized();
  [[nodiscard]] static bool testMode();
  [[nodiscard]] static const std::string& gameId();

  // The default placement (config network_b.default_placement); false when there is none.
  [[nodiscard]] static bool IsReady();
  [[nodiscard]] static bool IsReady(std::string_view placementId);
  // Not ready, unknown, a banner placement, or another ad in front: OnVideoAdsDidError, then
  // OnVideoAdsDidFinish(Failed).
  static void Show();
  static void Show(const std::string& placementId);

  // Shows the banner of a banner placement; it appears once that placement is ready.
  static void ShowBanner(const std::string& placementId);
  // Takes the banner off the screen; `destroy` also forgets its placement.
  static void HideBanner(bool destroy = false);
  [[nodiscard]] static bool isBannerOnScreen();
  [[nodiscard]] static const std::string& bannerPlacement();  // empty when none

  static void AddListener(VideoAdsListener& listener);  // once per listener; repeats are ignored
  static void RemoveListener(VideoAdsListener& listener);

 private:
  friend class TestControls;
  static void Reset();
};

}  // namespace adsdk
