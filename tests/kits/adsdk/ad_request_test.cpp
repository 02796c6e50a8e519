/*
 * Checks what an ad request carries and that it reaches the simulated network's record. Requests
 * come from a builder, are handed to the Load of three ad formats, and are read back through
 * TestControls in call order.
 */
#include "ads_fixture.h"
#include "kits/adsdk/banner_view.h"
#include "kits/adsdk/interstitial_ad.h"
#include "kits/adsdk/rewarded_ad.h"

namespace adsdk_test {
namespace {

using adsdk::AdRequest;

TEST(AdRequestTest, BuilderKeepsDevicesKeywordsAndExtras) {
  const AdRequest r = AdRequest::Builder()
                          .AddTestDevice("SIMULATOR")
                          .AddTestDevice("")  // an empty id is still added
                          .AddKeyword("game")
                          .AddExtra("npa", "0")
                          .AddExtra("npa", "1")  // the later value wins
                          .Build();
  EXPECT_EQ(r.testDevices(), (std::vector<std::string>{"SIMULATOR", ""}));
  EXPECT_EQ(r.keywords(), std::vector<std::string>{"game"});
  EXPECT_EQ(r.Extra("npa"), "1");
  // An absent extra gives no value, which keeps it distinct from one set to empty text.
  EXPECT_EQ(r.Extra("absent"), std::nullopt);
  // The comma before the bracket comes from the empty second device id.
  EXPECT_EQ(r.ToString(), "devices=[SIMULATOR,] keywords=[game] extras={npa=1}");
}

TEST_F(AdsTest, EveryLoadIsRecordedWithItsRequest) {
  adsdk::BannerView banner("banner-1", adsdk::AdSize::Banner(), adsdk::AdPosition::Top);
  adsdk::InterstitialAd inter("inter-1");
  adsdk::RewardedAd rewarded("rewarded-1");
  const AdRequest withNpa = AdRequest::Builder().AddExtra("npa", "1").Build();
  banner.Load(withNpa);
  inter.Load(withNpa);
  rewarded.Load(AdRequest::Builder().Build());
  // Nothing has advanced the clock yet, so a request is recorded when Load is called, not when its
  // result arrives.
  const auto& records = adsdk::TestControls::requests();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].format, adsdk::AdFormat::Banner);
  EXPECT_EQ(records[1].unitId, "inter-1");
  EXPECT_EQ(records[1].npa, "1");
  EXPECT_EQ(records[2].format, adsdk::AdFormat::Rewarded);
  EXPECT_EQ(records[2].npa, std::nullopt);
}

}  // namespace
}  // namespace adsdk_test
