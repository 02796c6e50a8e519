#pragma once
// Controls for tests and the automated player: what a person would do to the test ads (close,
// click), a clock for tests without a world, and a reset of both networks between tests.
#include "kits/adsdk/ad_simulator.h"
#include "kits/adsdk/ads_config.h"

#include <string_view>
#include <vector>

namespace adsdk {

class TestControls {
 public:
  // Both networks back to their first state: nothing pending, nothing shown, no listeners, clock
  // at 0, `config` in force and the generator reseeded from it. Ad objects made before keep their
  // own state but receive none of the events that were pending.
  static void Reset(AdsConfig config);
  // Closes the full-screen ad, as the close control does. False when nothing is shown.
  static bool CloseShownAd();
  // Clicks the full-screen ad (network A: leaves the application). False when nothing is shown.
  static bool ClickShownAd();
  // Clicks the on-screen network A banner of that unit. False when none is on screen.
  static bool ClickBanner(std::string_view unitId);
  [[nodiscard]] static const ShownAd* shownAd();
  // Moves the simulator's clock on and delivers what is due, without a world [s >= 0].
  static void Advance(double seconds);
  [[nodiscard]] static const std::vector<RequestRecord>& requests();
};

}  // namespace adsdk
