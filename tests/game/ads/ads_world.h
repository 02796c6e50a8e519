#pragma once
// A headless world for the ad layer: both simulated networks reset to settings that make each
// outcome certain (every load answers after 1 s; rewarded videos pay after 5 s of watching), the
// shipped identifiers, and no wrapper caches left from an earlier test.
#include "engine/core/world.h"
#include "game/ads/ad_layer_settings.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/mediation_settings.h"
#include "game/ads/register_types.h"
#include "kits/adsdk/ads_config.h"
#include "kits/adsdk/test_controls.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ads_test {

using M = vesk::MediationSettings;

inline adsdk::AdsConfig CertainConfig() {
  adsdk::AdsConfig c;
  c.seed = 5;
  for (adsdk::FormatSettings* f : {&c.networkA.banner, &c.networkA.interstitial, &c.networkA.rewarded,
                                   &c.networkB.banner, &c.networkB.interstitial, &c.networkB.rewarded}) {
    f->fillRate = 1;
    f->loadLatency = {1, 1};
  }
  c.networkA.rewarded.watchTime = 5;
  c.networkA.rewarded.rewardAmount = 1;
  c.networkA.rewarded.rewardType = "Reward";
  c.networkB.rewarded.watchTime = 5;
  c.networkB.retryAfter = 1000;  // an unfilled placement stays unready for the whole test
  c.networkB.placements = {{"Rewarded_Android", {adsdk::AdFormat::Rewarded, c.networkB.rewarded}},
                           {"Interstitial_Android", {adsdk::AdFormat::Interstitial, c.networkB.interstitial}},
                           {"Banner_Android", {adsdk::AdFormat::Banner, c.networkB.banner}}};
  c.networkB.defaultPlacement = "Interstitial_Android";
  return c;
}

// Restores the shipped identifiers and options, then lets interstitials show at once.
inline void ShippedSettings() {
  ASSERT_TRUE(M::Load(M::DefaultFile()));
  vesk::AdLayerSettings::interstitialQuietSeconds = 0;
}

// `unit` of network A never fills. (Reads the identifiers, so call it with the shipped ones in force.)
inline void Unfilled(adsdk::AdsConfig& c, const std::string& unit, adsdk::AdFormat format) {
  adsdk::FormatSettings s = format == adsdk::AdFormat::Interstitial ? c.networkA.interstitial : c.networkA.rewarded;
  s.fillRate = 0;
  c.networkA.units[unit] = s;
}

// Network B's placement never fills.
inline void UnfilledPlacement(adsdk::AdsConfig& c, const std::string& placement) {
  c.networkB.placements.at(placement).settings.fillRate = 0;
}

class AdsWorld {
 public:
  static constexpr double kFrame = 0.05;  // seconds

  explicit AdsWorld(const adsdk::AdsConfig& config = CertainConfig()) : w_(kFrame) {
    vesk::RegisterGameAdsTypes();
    adsdk::TestControls::Reset(config);
    vesk::AdsPlugin::ClearCaches();
    ShippedSettings();
  }
  ~AdsWorld() {
    vesk::AdsPlugin::ClearCaches();
    adsdk::TestControls::Reset(CertainConfig());
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  engine::World& world() { return w_.world(); }
  testing_support::LogCapture& log() { return w_.log(); }

  vesk::AdsPlugin& MakePlugin(const std::string& name = "Ads") {
    return w_.Make(name).AddComponent<vesk::AdsPlugin>();
  }
  vesk::CustomAdmanager& MakeManager(const std::string& name = "AdManager") {
    return w_.Make(name).AddComponent<vesk::CustomAdmanager>();
  }
  // A wrapper and a manager whose start-up loads have all answered.
  vesk::CustomAdmanager& StartAds() {
    MakePlugin();
    auto& m = MakeManager();
    StepSeconds(2);
    return m;
  }

  void Step(int frames = 1) { w_.Step(frames); }
  // Whole frames covering `seconds`.
  void StepSeconds(double seconds) { w_.Step(static_cast<int>(seconds / kFrame + 0.5)); }

  [[nodiscard]] static const adsdk::ShownAd* Shown() { return adsdk::TestControls::shownAd(); }
  // The unit (or placement) covering the screen; empty when none.
  [[nodiscard]] static std::string ShownUnit() { return Shown() ? Shown()->unit : std::string(); }
  // Closes the shown ad and runs the frames that deliver its events.
  void Close() {
    ASSERT_TRUE(adsdk::TestControls::CloseShownAd());
    Step(2);
  }
  // Network A requests recorded for `unit`.
  [[nodiscard]] static int Requests(const std::string& unit) {
    const auto& r = adsdk::TestControls::requests();
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const auto& x) { return x.unitId == unit; }));
  }
  [[nodiscard]] static bool OnScreen(const std::string& unit) {
    const adsdk::BannerView* b = vesk::AdsPlugin::CachedBanner(unit);
    return b && b->isOnScreen();
  }

 private:
  testing_support::TestWorld w_;
};

}  // namespace ads_test
