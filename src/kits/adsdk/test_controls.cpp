/*
 * Forwards each control to the simulator singleton, and resets the simulator and both networks
 * together so no test inherits state from another.
 */
#include "kits/adsdk/test_controls.h"

#include "kits/adsdk/banner_core.h"
#include "kits/adsdk/network_ads.h"
#include "kits/adsdk/video_ads.h"

namespace adsdk {

void TestControls::Reset(AdsConfig config) {
  auto& sim = AdSimulator::Instance();
  // The config goes in before the simulator's Reset, which reseeds the generator from it.
  sim.SetConfig(std::move(config));
  sim.Reset();
  NetworkAds::Reset();
  VideoAds::Reset();
}

bool TestControls::CloseShownAd() { return AdSimulator::Instance().CloseShownAd(); }
bool TestControls::ClickShownAd() { return AdSimulator::Instance().ClickShownAd(); }

bool TestControls::ClickBanner(std::string_view unitId) {
  auto banner = AdSimulator::Instance().FindBanner(unitId);
  // A unit without a banner gives false before Click is reached.
  return banner && banner->Click();
}

const ShownAd* TestControls::shownAd() { return AdSimulator::Instance().shownAd(); }
void TestControls::Advance(double seconds) { AdSimulator::Instance().Advance(seconds); }
const std::vector<RequestRecord>& TestControls::requests() { return AdSimulator::Instance().requests(); }

}  // namespace adsdk
