#pragma once
// What whoever draws the full-screen ad needs: the ad covering the screen (network, format,
// unit, when it was shown), its close control and a notice when either changes. The close
// works from the first frame of a show: the stores want a full-screen ad closeable within 15 s,
// and a rewarded video closed before its watch time simply pays nothing.
#include "kits/adsdk/ad_event.h"
#include "kits/adsdk/shown_ad.h"

namespace vesk {

class AdOverlay {
 public:
  AdOverlay() = delete;

  // Null when no full-screen ad covers the screen.
  [[nodiscard]] static const adsdk::ShownAd* ShownAd();
  // The close button: closes the shown ad as a person would. False when none is shown.
  static bool Close();
  // Raised between frames after an ad covers or leaves the screen.
  [[nodiscard]] static adsdk::AdEvent<>& Changed();
};

}  // namespace vesk
