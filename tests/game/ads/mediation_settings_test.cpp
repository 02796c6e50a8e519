/*
 * Checks the shipped mediation settings, the simulated networks they refer to, and the rules for
 * loading settings text. The settings are static fields shared by the whole process, so tests call
 * ShippedSettings to start from known values and those that load other values call it again at the
 * end. Loading works as an overlay: keys in the text replace fields, absent keys keep theirs, and
 * one bad key rejects the whole text.
 */
#include "ads_world.h"
#include "game/ads/ad_layer_settings.h"
#include "game/ads/mediation_settings.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace ads_test {
namespace {

// The publisher number of a network-A identifier (prefix, 16 digits, then "/" or "~").
std::string Publisher(const std::string& id) {
  // The match holds iterators into id, so the digits are copied out with str() before returning.
  // For na-app-pub-1000000000000001/2000000001 the result is 1000000000000001. An id of any other
  // form gives an empty string, and two malformed ids would compare equal, which is why the test
  // below checks the form separately.
  std::smatch m;
  return std::regex_match(id, m, std::regex(R"(([a-z-]+-)(\d{16})[/~]\d{10})")) ? m[2].str() : std::string();
}

TEST(MediationSettings, ShippedIdentifiersHaveTheirFormsAndCoincidences) {
  ShippedSettings();
  const std::regex unitForm(R"([a-z-]+-\d{16}/\d{10})");
  // Each entry pairs a field's name, used in failure messages, with its address, which lets the
  // loop recognise a particular field even when two fields hold equal text.
  const std::vector<std::pair<const char*, const std::string*>> units = {
      {"smartBannerAdUnitId", &M::smartBannerAdUnitId},   {"MediumRectAdUnitId", &M::MediumRectAdUnitId},
      {"rewardedAdUnitId", &M::rewardedAdUnitId},         {"smartBannerAdUnitId1", &M::smartBannerAdUnitId1},
      {"smartBannerAdUnitId2", &M::smartBannerAdUnitId2}, {"smartBannerAdUnitId3", &M::smartBannerAdUnitId3},
      {"MediumRectAdUnitId1", &M::MediumRectAdUnitId1},   {"MediumRectAdUnitId2", &M::MediumRectAdUnitId2},
      {"MediumRectAdUnitId3", &M::MediumRectAdUnitId3},   {"rewardedAdUnitId1", &M::rewardedAdUnitId1},
      {"rewardedAdUnitId2", &M::rewardedAdUnitId2},       {"rewardedAdUnitId3", &M::rewardedAdUnitId3},
      {"videoInterstial", &M::videoInterstial},           {"cpInterstial", &M::cpInterstial},
      {"Interstial_ad1", &M::Interstial_ad1},             {"Interstial_ad2", &M::Interstial_ad2},
      {"Interstial_ad3", &M::Interstial_ad3}};
  const std::string main = Publisher(M::smartBannerAdUnitId1);
  for (const auto& [name, value] : units) {
    EXPECT_TRUE(std::regex_match(*value, unitForm)) << name << " = " << *value;
    // Compares addresses, not text: these two fields are exempt from the shared publisher number
    // whatever ids they hold.
    const bool ownAccount = value == &M::videoInterstial || value == &M::cpInterstial;
    if (!ownAccount) {
      EXPECT_EQ(Publisher(*value), main) << name;
    }
  }
  // The set drops duplicates, so a size of 3 means all three publisher numbers differ from each
  // other, not just from the main one.
  EXPECT_EQ((std::set<std::string>{main, Publisher(M::videoInterstial), Publisher(M::cpInterstial)}).size(), 3u)
      << "the video and cross-promotion interstitials are other accounts";
  // The application id has the same shape as a unit id but with "~" in place of "/", so it needs
  // its own pattern.
  EXPECT_TRUE(std::regex_match(M::applicationId, std::regex(R"([a-z-]+-\d{16}~\d{10})"))) << M::applicationId;

  // The pairs the game shows and hides as one cached ad.
  EXPECT_EQ(M::smartBannerAdUnitId, M::smartBannerAdUnitId1);
  EXPECT_EQ(M::MediumRectAdUnitId, M::MediumRectAdUnitId1);
  EXPECT_EQ(M::rewardedAdUnitId, M::rewardedAdUnitId1);
  EXPECT_EQ(M::MediumRectAdUnitId3, M::MediumRectAdUnitId1);
  // The other units are distinct ads.
  const std::set<std::string> distinct = {M::smartBannerAdUnitId1, M::smartBannerAdUnitId2, M::smartBannerAdUnitId3,
                                          M::MediumRectAdUnitId1,  M::MediumRectAdUnitId2,  M::rewardedAdUnitId1,
                                          M::rewardedAdUnitId2,    M::rewardedAdUnitId3,    M::videoInterstial,
                                          M::cpInterstial,         M::Interstial_ad1,       M::Interstial_ad2,
                                          M::Interstial_ad3};
  // The table above lists 17 fields; the four equalities just checked each remove one, leaving 13
  // distinct ids. Making two more units share an id would lower this count.
  EXPECT_EQ(distinct.size(), 13u);

  EXPECT_TRUE(std::regex_match(M::NetworkBAdsID, std::regex(R"(\d{7})"))) << M::NetworkBAdsID;
  EXPECT_EQ(M::rewardedPlacementId, "Rewarded_Android");
  EXPECT_EQ(M::interstitialPlacementId, "Interstitial_Android");
  EXPECT_EQ(M::bannerPlacementId, "Banner_Android");
  EXPECT_TRUE(std::regex_match(M::NetworkCAppId, std::regex("[0-9a-f]{9}"))) << M::NetworkCAppId;

  EXPECT_EQ(M::testDeviceIDForNetworkA, "");
  EXPECT_EQ(M::bannerPosition, adsdk::AdPosition::Top);
  EXPECT_EQ(M::adaptiveBannerAdPosition, adsdk::AdPosition::Top);
  EXPECT_EQ(M::bannerSize, adsdk::AdSize::SmartBanner());
  EXPECT_TRUE(M::testMode);
  EXPECT_FALSE(M::userConsent);
}

TEST(MediationSettings, ShippedPlacementsExistOnTheSimulatedNetworkB) {
  ShippedSettings();
  std::string error;
  const auto ads = adsdk::AdsConfig::FromFile(adsdk::AdsConfig::DefaultFile(), error);
  // Must come before the dereference below, since a failed read leaves no config and only fills in
  // error.
  ASSERT_TRUE(ads) << error;
  const auto& placements = ads->networkB.placements;
  const std::vector<std::pair<std::string, adsdk::AdFormat>> expected = {
      {M::rewardedPlacementId, adsdk::AdFormat::Rewarded},
      {M::interstitialPlacementId, adsdk::AdFormat::Interstitial},
      {M::bannerPlacementId, adsdk::AdFormat::Banner}};
  for (const auto& [name, format] : expected) {
    // Asserted first because at() throws for a missing key, which would hide the name of the
    // placement.
    ASSERT_TRUE(placements.contains(name)) << name;
    EXPECT_EQ(placements.at(name).format, format) << name;
  }
}

// The stores: a full-screen ad must be closeable within 15 s. Until an overlay draws a close
// button, the simulated ads' own close is the way out, so every full-screen format closes itself
// in time, and rewarded videos still pay before they do.
TEST(MediationSettings, ShippedFullScreenAdsCloseWithinFifteenSeconds) {
  std::string error;
  const auto ads = adsdk::AdsConfig::FromFile(adsdk::AdsConfig::DefaultFile(), error);
  ASSERT_TRUE(ads) << error;
  // The pointers refer into ads, which must outlive this list. Network-wide settings come first,
  // then those of single units and placements, because each of these carries its own timings.
  std::vector<std::pair<std::string, const adsdk::FormatSettings*>> fullScreen = {
      {"A interstitial", &ads->networkA.interstitial}, {"A rewarded", &ads->networkA.rewarded},
      {"B interstitial", &ads->networkB.interstitial}, {"B rewarded", &ads->networkB.rewarded}};
  // Unit entries are added whatever their format, whereas banner placements of network B are
  // filtered out below.
  for (const auto& [id, s] : ads->networkA.units) fullScreen.emplace_back("A unit " + id, &s);
  for (const auto& [id, p] : ads->networkB.placements)
    if (p.format != adsdk::AdFormat::Banner) fullScreen.emplace_back("B placement " + id, &p.settings);
  for (const auto& [what, s] : fullScreen) {
    // Both bounds are strict, so a close time of 0 or of exactly 15 fails.
    EXPECT_GT(s->autoCloseAfter, 0) << what;
    EXPECT_LT(s->autoCloseAfter, 15) << what << " (frames may deliver the close a little late)";
    // Equality is allowed: a watch time of 5 with a close at 5 passes, while 6 with a close at 5
    // would end the video before its reward.
    EXPECT_LE(s->watchTime, s->autoCloseAfter) << what;
  }
}

TEST(MediationSettings, ShippedAdLayerOptions) {
  ShippedSettings();
  ASSERT_TRUE(M::Load(M::DefaultFile()));
  // Searching backwards from position 0 can match only at the very start, so the result is 0 for a
  // link with this prefix and npos for any other.
  EXPECT_EQ(vesk::AdLayerSettings::crossPromotionLink.rfind("https://", 0), 0u);
  EXPECT_GT(vesk::AdLayerSettings::interstitialQuietSeconds, 0);
  EXPECT_FALSE(vesk::AdLayerSettings::adTestNextScene.empty());
  EXPECT_NE(vesk::AdLayerSettings::adTestNextScene, vesk::AdLayerSettings::adTestPreviousScene);
}

TEST(MediationSettings, PositionsAndSizesByNameOrNumber) {
  struct Case {
    const char* text;
    adsdk::AdPosition position;
    adsdk::AdSize size;
  } cases[] = {
      {"mediation: {bannerPosition: BottomLeft, bannerSize: MediumRectangle}", adsdk::AdPosition::BottomLeft,
       adsdk::AdSize::MediumRectangle()},
      {"mediation: {bannerPosition: 6, bannerSize: Banner}", adsdk::AdPosition::Center, adsdk::AdSize::Banner()},
      {"mediation: {bannerPosition: 0, bannerSize: SmartBanner}", adsdk::AdPosition::Top, adsdk::AdSize::SmartBanner()},
  };
  // The last row repeats the shipped values, Top and SmartBanner, but the row before it leaves
  // Center and Banner behind, so it still proves that position 0 is read and applied.
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(M::LoadText(c.text, error)) << c.text << ": " << error;
    EXPECT_EQ(M::bannerPosition, c.position) << c.text;
    EXPECT_EQ(M::bannerSize, c.size) << c.text;
  }
  // The loads above changed static fields, so the shipped values are put back for later tests.
  ShippedSettings();
}

TEST(MediationSettings, ABadFileChangesNothingAndSaysWhere) {
  ShippedSettings();
  // A copy, because a reference to the static field would follow any change and always compare
  // equal to it.
  const std::string banner = M::smartBannerAdUnitId1;
  const struct {
    // Most rows put a valid change to smartBannerAdUnitId1 beside the bad part, so a loader that
    // stored values as it read them would fail the last check in the loop. Position 7 is refused
    // although 6 is accepted in the test above. The unclosed quote is a syntax error with no key
    // to report, so there only the file name is required.
    const char* text;
    const char* says;
  } cases[] = {
      {"mediation: {smartBannerAdUnitId1: changed, smartBannerAdUnitId4: x}", "mediation.smartBannerAdUnitId4"},
      {"mediation: {smartBannerAdUnitId1: changed, bannerPosition: Middle}", "mediation.bannerPosition"},
      {"mediation: {smartBannerAdUnitId1: changed, bannerPosition: 7}", "mediation.bannerPosition"},
      {"mediation: {smartBannerAdUnitId1: changed, bannerSize: Huge}", "mediation.bannerSize"},
      {"mediation: {smartBannerAdUnitId1: changed, testMode: maybe}", "testMode"},
      {"mediation: {smartBannerAdUnitId1: [a, b]}", "mediation.smartBannerAdUnitId1"},
      {"mediation: {smartBannerAdUnitId1: changed}\nad_layer: {interstitialQuietSeconds: -1}",
       "ad_layer.interstitialQuietSeconds"},
      {"mediation: {smartBannerAdUnitId1: changed}\nads: {}", "unknown key ads"},
      {"mediation: [smartBannerAdUnitId1]", "mediation must be a map"},
      {"mediation: {smartBannerAdUnitId1: \"unclosed", "settings.yaml"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The third argument is the name that the error message must carry.
    EXPECT_FALSE(M::LoadText(c.text, error, "settings.yaml")) << c.text;
    EXPECT_NE(error.find("settings.yaml"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(M::smartBannerAdUnitId1, banner) << c.text;
  }
  // Created after the loop so that it captures only what Load writes. Load reports a failure in
  // the log, where LoadText fills in the caller's error string.
  testing_support::LogCapture log;
  EXPECT_FALSE(M::Load("/nonexistent/mediation.yaml"));
  EXPECT_EQ(log.CountContaining({"Dravlin: ", "cannot be read", "unchanged"}), 1);
  EXPECT_EQ(M::smartBannerAdUnitId1, banner);
}

TEST(MediationSettings, KeysLeftOutKeepTheirValues) {
  ShippedSettings();
  const std::string rect = M::MediumRectAdUnitId1;
  std::string error;
  ASSERT_TRUE(M::LoadText("mediation: {testDeviceIDForNetworkA: my-phone}", error)) << error;
  EXPECT_EQ(M::testDeviceIDForNetworkA, "my-phone");
  EXPECT_EQ(M::MediumRectAdUnitId1, rect);
  // Empty text is a valid load that sets nothing. The value from the previous load survives, which
  // shows that loading does not first reset fields to defaults.
  ASSERT_TRUE(M::LoadText("", error)) << error;
  EXPECT_EQ(M::testDeviceIDForNetworkA, "my-phone");
  ShippedSettings();
}

}  // namespace
}  // namespace ads_test
