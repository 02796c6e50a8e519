#pragma once
// A clean pair of networks per test with settings that make outcomes certain unless a test
// changes them: every load fills after exactly 1 s, rewarded ads pay after 5 s of watching.
#include "kits/adsdk/ads_config.h"
#include "kits/adsdk/test_controls.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace adsdk_test {

inline adsdk::AdsConfig CertainConfig() {
  adsdk::AdsConfig c;
  c.seed = 42;
  for (adsdk::FormatSettings* f : {&c.networkA.banner, &c.networkA.interstitial, &c.networkA.rewarded,
                                   &c.networkB.banner, &c.networkB.interstitial, &c.networkB.rewarded}) {
    f->fillRate = 1;
    f->loadLatency = {1, 1};
  }
  c.networkA.rewarded.watchTime = 5;
  c.networkA.rewarded.rewardAmount = 10;
  c.networkA.rewarded.rewardType = "coins";
  c.networkB.rewarded.watchTime = 5;
  c.networkB.interstitial.watchTime = 3;
  c.networkB.retryAfter = 10;
  c.networkB.placements = {{"Rewarded_Android", {adsdk::AdFormat::Rewarded, c.networkB.rewarded}},
                           {"Interstitial_Android", {adsdk::AdFormat::Interstitial, c.networkB.interstitial}},
                           {"Banner_Android", {adsdk::AdFormat::Banner, c.networkB.banner}}};
  c.networkB.defaultPlacement = "Interstitial_Android";
  return c;
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { adsdk::TestControls::Reset(CertainConfig()); }
  void TearDown() override { adsdk::TestControls::Reset(CertainConfig()); }
  void Reset(const adsdk::AdsConfig& c) { adsdk::TestControls::Reset(c); }
  static void Advance(double seconds) { adsdk::TestControls::Advance(seconds); }

  testing_support::LogCapture log_;
  std::vector<std::string> events_;  // what the listeners saw, in order
};

}  // namespace adsdk_test
