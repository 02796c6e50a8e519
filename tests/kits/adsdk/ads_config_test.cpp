/*
 * Reads ad settings from the default file and from inline YAML, and checks the values that come
 * out or the error text. Both readers return an optional-like result and fill an error string on
 * failure. Settings build up in layers: defaults, then a network's format, then a single unit or
 * placement.
 */
#include "kits/adsdk/ads_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace adsdk_test {
namespace {

using adsdk::AdFormat;
using adsdk::AdsConfig;

TEST(AdsConfigTest, ShippedFileLoadsWithTheGamesPlacements) {
  std::string error;
  const auto config = AdsConfig::FromFile(AdsConfig::DefaultFile(), error);
  ASSERT_TRUE(config) << error;
  const auto& b = config->networkB;
  ASSERT_EQ(b.placements.size(), 3u);
  EXPECT_EQ(b.placements.at("Rewarded_Android").format, AdFormat::Rewarded);
  EXPECT_EQ(b.placements.at("Interstitial_Android").format, AdFormat::Interstitial);
  EXPECT_EQ(b.placements.at("Banner_Android").format, AdFormat::Banner);
  EXPECT_EQ(b.defaultPlacement, "Interstitial_Android");
  const auto& rewarded = config->networkA.rewarded;
  EXPECT_GT(rewarded.watchTime, 0);
  EXPECT_GE(rewarded.autoCloseAfter, rewarded.watchTime);  // a self-closing test ad still pays
  for (const auto* f : {&config->networkA.banner, &config->networkA.interstitial, &rewarded}) {
    // Strictly between 0 and 1, so that both filled and unfilled loads can happen with the default
    // file.
    EXPECT_GT(f->fillRate, 0);
    EXPECT_LT(f->fillRate, 1);
    EXPECT_LE(f->loadLatency.min, f->loadLatency.max);
  }
}

TEST(AdsConfigTest, OverridesStartFromTheirFormat) {
  const char* text = R"(
seed: 9
network_a:
  units:
    dry: { format: rewarded, fill_rate: 0 }
  formats:
    rewarded: { fill_rate: 0.5, load_latency: [1, 2], watch_time: 7, reward_type: gems }
network_b:
  placements:
    Video: { format: rewarded, load_latency: 4 }
    Plain: interstitial
  formats:
    rewarded: { watch_time: 12 }
)";
  std::string error;
  const auto config = AdsConfig::FromText(text, error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->seed, 9u);
  // The unit sets only its fill rate to 0; the watch time of 7 and the gems come from the rewarded
  // format of the same network.
  const auto& dry = config->networkA.For(AdFormat::Rewarded, "dry");
  EXPECT_EQ(dry.fillRate, 0);
  EXPECT_EQ(dry.watchTime, 7);  // formats are read first whatever the key order
  EXPECT_EQ(dry.rewardType, "gems");
  // A unit without an entry of its own gets the format's settings, here 0.5.
  EXPECT_EQ(config->networkA.For(AdFormat::Rewarded, "other").fillRate, 0.5);
  EXPECT_EQ(config->networkA.rewarded.loadLatency.max, 2);
  const auto& video = config->networkB.placements.at("Video").settings;
  // Placements inherit from their own network: 12 is network_b's watch time, not the 7 of
  // network_a.
  EXPECT_EQ(video.watchTime, 12);
  // One number may stand in for a [min, max] pair.
  EXPECT_EQ(video.loadLatency.min, 4);
  // A bare format name is enough for a placement that overrides nothing.
  EXPECT_EQ(config->networkB.placements.at("Plain").format, AdFormat::Interstitial);
}

TEST(AdsConfigTest, EmptyTextGivesDefaults) {
  std::string error;
  // Empty text is a valid configuration rather than an error.
  const auto config = AdsConfig::FromText("", error);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->networkA.banner.fillRate, 1);
}

TEST(AdsConfigTest, BadSettingsAreRefusedNamingTheKey) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Covers values out of range, unknown or missing names, wrong YAML shapes and text that does not
  // parse. Where only the source name is expected, the wording of the message is left open.
  const Case cases[] = {
      {"network_a: { formats: { banner: { fill_rate: 1.5 } } }", "network_a.formats.banner.fill_rate"},
      {"network_a: { formats: { banner: { load_latency: -1 } } }", "load_latency"},
      {"network_a: { formats: { banner: { load_latency: [3, 1] } } }", "min above max"},
      {"network_a: { formats: { video: {} } }", "expected banner, interstitial or rewarded"},
      {"network_a: { formats: { banner: { colour: red } } }", "unknown key network_a.formats.banner.colour"},
      {"network_a: { units: { u1: { fill_rate: 0 } } }", "network_a.units.u1 needs a format"},
      {"network_b: { placements: { P: {} } }", "network_b.placements.P needs a format"},
      {"network_b: { default_placement: Missing }", "'Missing' is not among the placements"},
      {"network_b: { retry_after: 0 }", "positive"},
      {"netwerk_a: {}", "unknown key netwerk_a"},
      {"network_a: 5", "network_a must be a map"},
      {"network_b: { placements: [Video] }", "network_b.placements must be a map"},
      {"network_a: { formats: { banner: { fill_rate: lots } } }", "ads.yaml"},
      {"seed: [1", "ads.yaml"},
      {"- 1\n- 2", "top level must be a map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // The third argument names the source, and the error has to open with it.
    EXPECT_FALSE(AdsConfig::FromText(c.text, error, "ads.yaml"));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(error.rfind("ads.yaml", 0), 0u) << error;
  }
}

TEST(AdsConfigTest, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(AdsConfig::FromFile("/nonexistent/ads.yaml", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace adsdk_test
