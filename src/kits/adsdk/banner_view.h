#pragma once
// A network A banner (or medium rectangle) for one ad unit, anchored on the screen. A new view
// is visible: it appears as soon as it is loaded unless hidden first. Loading again replaces the
// request in flight; a loaded view keeps showing its ad meanwhile. Events arrive between frames.
// Owned by the caller; destroying the object destroys the view (pending events are dropped).
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_request.h"
#include "kits/adsdk/ad_size.h"

#include <memory>
#include <string>

namespace adsdk {

class BannerCore;

class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void Load(const AdRequest& request);
  void Show();
  void Hide();
  // Removes the view from the screen for good; later loads are ignored (logged).
  void Destroy();

  [[nodiscard]] const std::string& unitId() const;
  [[nodiscard]] const AdSize& size() const;
  [[nodiscard]] AdPosition position() const;
  [[nodiscard]] bool isLoaded() const;
  [[nodiscard]] bool isVisible() const;  // shown (not hidden), loaded or not
  [[nodiscard]] bool isOnScreen() const; // loaded, shown and not destroyed

  AdEvent<>& OnAdLoaded();
  AdEvent<const std::string&>& OnAdFailedToLoad();  // the network's message
  AdEvent<>& OnAdOpening();                          // the user clicked the banner
  AdEvent<>& OnAdClosed();                           // the user came back
  AdEvent<>& OnAdLeavingApplication();

 private:
  std::shared_ptr<BannerCore> core_;
};

}  // namespace adsdk
