/*
 * Drives the helper's static calls against a simulated ad SDK and judges them by the requests the
 * simulator records, the ads on screen and the log. A test builds an AdsWorld, usually adds the
 * plugin with MakePlugin, calls a load, steps simulated time so the load can answer, and then
 * shows or hides. The order matters because a show never starts a load, and without the plugin a
 * call is skipped with a log line. Several settings fields hold the same unit id, so calls with
 * different names can act on one ad.
 */
#include "ads_world.h"
#include "game/ads/dravlin_ads_helper.h"
#include "kits/adsdk/video_ads.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

using adsdk::AdFormat;
using H = vesk::DravlinAdsHelper;

TEST(DravlinAdsHelper, LoadAllAdsRequestsTheGamesEightUnitsInOrder) {
  AdsWorld w;
  w.MakePlugin();
  H::LoadAllAds();
  const std::vector<std::pair<AdFormat, std::string>> expected = {
      {AdFormat::Banner, M::smartBannerAdUnitId1}, {AdFormat::Banner, M::MediumRectAdUnitId1},
      {AdFormat::Rewarded, M::rewardedAdUnitId1},  {AdFormat::Rewarded, M::rewardedAdUnitId2},
      {AdFormat::Rewarded, M::rewardedAdUnitId3},  {AdFormat::Interstitial, M::Interstial_ad1},
      {AdFormat::Interstitial, M::Interstial_ad2}, {AdFormat::Interstitial, M::Interstial_ad3}};
  // Kept as a reference because its size is read again after the later Load calls. A copy would
  // stay at eight entries and the last check could not fail.
  const auto& requests = adsdk::TestControls::requests();
  // Stops the test on a count mismatch, so the loop below cannot index past the end of the
  // recorded requests.
  ASSERT_EQ(requests.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(requests[i].format, expected[i].first) << i;
    EXPECT_EQ(requests[i].unitId, expected[i].second) << i;
  }
  // Read before any time is stepped: the views are cached as soon as they are requested, not when
  // the load answers.
  const adsdk::BannerView* banner = vesk::AdsPlugin::CachedBanner(M::smartBannerAdUnitId1);
  const adsdk::BannerView* rect = vesk::AdsPlugin::CachedBanner(M::MediumRectAdUnitId1);
  ASSERT_TRUE(banner && rect);
  EXPECT_EQ(banner->size(), adsdk::AdSize::SmartBanner());
  EXPECT_EQ(banner->position(), adsdk::AdPosition::Top);
  EXPECT_EQ(rect->size(), adsdk::AdSize::MediumRectangle());
  EXPECT_EQ(rect->position(), adsdk::AdPosition::BottomLeft);

  // Once they have answered, everything the game asks for later is cached already.
  w.StepSeconds(1.5);
  H::LoadSmartBanner();
  H::LoadRectBanner();
  H::LoadRectBanner3();
  H::LoadRewardedVideo();
  EXPECT_EQ(requests.size(), expected.size()) << "main units and rectangle 3 are units already requested";
}

TEST(DravlinAdsHelper, SharedIdentifiersActOnTheFirstUnits) {
  AdsWorld w;
  w.MakePlugin();
  H::LoadAllAds();
  w.StepSeconds(1.5);
  // No Show call came first: a loaded rectangle is already on screen. Checking this gives the
  // later "not on screen" results their meaning.
  EXPECT_TRUE(AdsWorld::OnScreen(M::MediumRectAdUnitId1));
  H::HideMediumRectAd3();
  EXPECT_FALSE(AdsWorld::OnScreen(M::MediumRectAdUnitId1)) << "rectangle 3 is rectangle 1";
  H::ShowRectBanner3();
  EXPECT_TRUE(AdsWorld::OnScreen(M::MediumRectAdUnitId1));
  H::HideMediumRectAd();
  EXPECT_FALSE(AdsWorld::OnScreen(M::MediumRectAdUnitId1)) << "the main rectangle is rectangle 1";
  EXPECT_TRUE(AdsWorld::OnScreen(M::smartBannerAdUnitId1)) << "hiding a rectangle leaves the banner";
  EXPECT_TRUE(H::IsRewardedAvailable()) << "the main rewarded unit is unit 1";
  EXPECT_TRUE(H::IsRewardedAvailable_ad1() && H::IsRewardedAvailable_ad2() && H::IsRewardedAvailable_ad3());
}

TEST(DravlinAdsHelper, BannerCallsKeepOnlyTheFirstPairExclusive) {
  AdsWorld w;
  w.MakePlugin();
  H::LoadAllAds();
  // LoadAllAds requests only the first smart banner, so banners 2 and 3 need their own loads
  // before the Show rows below can have an effect.
  H::LoadSmartBanner2();
  H::LoadSmartBanner3();
  w.StepSeconds(1.5);
  // Sets the starting state with rectangle 1 up and banner 1 down, so the first row also proves
  // that ShowSmartBanner2 takes the rectangle down.
  H::ShowRectBanner1();
  const auto screen = [] {
    return std::vector<bool>{AdsWorld::OnScreen(M::smartBannerAdUnitId1), AdsWorld::OnScreen(M::MediumRectAdUnitId1),
                             AdsWorld::OnScreen(M::smartBannerAdUnitId2), AdsWorld::OnScreen(M::smartBannerAdUnitId3)};
  };
  // {banner 1, rectangle 1, banner 2, banner 3} on screen after each call.
  const struct {
    const char* call;
    void (*op)();
    std::vector<bool> after;
  } steps[] = {
      {"ShowSmartBanner2", &H::ShowSmartBanner2, {false, false, true, true}},
      {"ShowRectBanner1", &H::ShowRectBanner1, {false, true, true, true}},
      {"ShowSmartBanner1", &H::ShowSmartBanner1, {true, false, true, true}},
      {"HideSmartBanner3", &H::HideSmartBanner3, {true, false, true, false}},
      {"ShowRectBanner", &H::ShowRectBanner, {true, true, true, false}},
      {"ShowSimpleBanner", &H::ShowSimpleBanner, {false, false, true, false}},
      {"ShowSmartBanner", &H::ShowSmartBanner, {true, false, true, false}},
      {"LoadAdpativeBanner", &H::LoadAdpativeBanner, {false, false, true, false}},
      {"ShowSmartBanner3", &H::ShowSmartBanner3, {false, false, true, true}},
      {"HideAllBannerAds", &H::HideAllBannerAds, {false, false, true, true}},
      {"HideSimpleBanner", &H::HideSimpleBanner, {false, false, true, true}},
  };
  // The rows build on each other, so moving one changes what the next must expect.
  // ShowSmartBanner1 swaps the rectangle for the banner, while ShowRectBanner adds the rectangle
  // and leaves both up. ShowSimpleBanner then clears both but keeps banner 2, and HideAllBannerAds
  // leaves banners 2 and 3 showing.
  for (const auto& s : steps) {
    s.op();
    EXPECT_EQ(screen(), s.after) << "after " << s.call;
  }
}

TEST(DravlinAdsHelper, ShowsNeverLoad) {
  AdsWorld w;
  w.MakePlugin();
  for (void (*show)() : {&H::ShowVideoAd, &H::ShowCpAd, &H::Show_interStitialAd_2, &H::ShowRewardedVideoAd_3,
                         &H::ShowRectBanner2, &H::ShowSmartBanner2})
    show();
  // An empty action is accepted, and the call stays as silent as the other shows when the unit was
  // never loaded.
  H::ShowRewardedVideo(nullptr);
  w.StepSeconds(2);
  EXPECT_TRUE(adsdk::TestControls::requests().empty());
  EXPECT_EQ(AdsWorld::Shown(), nullptr);
  EXPECT_EQ(w.log().CountContaining({"not ready yet"}), 0) << "units never loaded are skipped silently";

  H::LoadRewardedVideo3();
  // No time is stepped after the load, so the unit is requested but unanswered. That state logs
  // one line, unlike a unit that was never requested.
  H::ShowRewardedVideoAd_3();
  EXPECT_EQ(w.log().CountContaining({"Dravlin: Reward video ad is not ready yet"}), 1);
}

TEST(DravlinAdsHelper, ShowRewardedVideoPaysItsActionOnceForTheMainUnit) {
  AdsWorld w;
  w.MakePlugin();
  H::LoadRewardedVideo1();
  w.StepSeconds(1.5);
  int paid = 0;
  H::ShowRewardedVideo([&] { ++paid; });
  EXPECT_EQ(AdsWorld::ShownUnit(), M::rewardedAdUnitId1);
  w.StepSeconds(6);
  w.Close();
  // Lets the closed unit load again, so that the second show has a video to play. An action kept
  // from the first show would then raise paid to 2.
  w.StepSeconds(1.5);
  H::ShowRewardedVideoAd_1();  // the chain's own show carries no action
  w.StepSeconds(6);
  w.Close();
  EXPECT_EQ(paid, 1);
}

TEST(DravlinAdsHelper, NetworkBAndNetworkCOperations) {
  adsdk::AdsConfig c = CertainConfig();
  // The placement is marked in the config before AdsWorld is built from it.
  UnfilledPlacement(c, "Rewarded_Android");
  AdsWorld w(c);
  w.MakePlugin();
  H::ShowNetworkBInterstitial();
  H::ShowNetworkB_Banner();
  EXPECT_EQ(AdsWorld::Shown(), nullptr) << "not initialised: nothing ready";
  EXPECT_TRUE(adsdk::VideoAds::bannerPlacement().empty());

  adsdk::VideoAds::Initialize(M::NetworkBAdsID, M::testMode);
  w.StepSeconds(1.5);
  H::ShowNetworkBRewardedVideo();
  EXPECT_EQ(AdsWorld::Shown(), nullptr) << "the rewarded placement is not filled";
  H::ShowNetworkB_Banner();
  EXPECT_TRUE(adsdk::VideoAds::isBannerOnScreen());
  EXPECT_EQ(adsdk::VideoAds::bannerPlacement(), M::bannerPlacementId);
  H::hideNetworkBBanner();
  EXPECT_FALSE(adsdk::VideoAds::isBannerOnScreen());
  EXPECT_EQ(adsdk::VideoAds::bannerPlacement(), M::bannerPlacementId) << "hidden, not destroyed";
  H::ShowNetworkBInterstitial();
  // Asserted rather than expected because the next line dereferences the pointer.
  ASSERT_NE(AdsWorld::Shown(), nullptr);
  EXPECT_EQ(AdsWorld::Shown()->network, adsdk::AdNetwork::B);
  EXPECT_EQ(AdsWorld::ShownUnit(), M::interstitialPlacementId);
  // The ad has to be gone before the network C calls, since the check after them expects an empty
  // screen.
  w.Close();

  for (void (*op)() : {&H::LoadNetworkCBanner, &H::hideNetworkCBanner, &H::ShowNetworkCBanner,
                       &H::LoadNetworkCInterstitial, &H::ShowNetworkCInterstitialAd, &H::ShowNetworkCRewardedVideoAd,
                       &H::LoadNetworkCRectangleBanner, &H::ShowNetworkCRectangleBanner})
    op();
  EXPECT_EQ(AdsWorld::Shown(), nullptr);
  // Still empty although a network B interstitial was shown above, so this list does not count
  // network B's loads.
  EXPECT_TRUE(adsdk::TestControls::requests().empty());
}

TEST(DravlinAdsHelper, WithoutAWrapperCallsAreLoggedAndSkipped) {
  AdsWorld w;
  H::LoadAllAds();
  H::ShowSmartBanner1();
  H::ShowRewardedVideoAd_1();
  EXPECT_FALSE(H::IsRewardedAvailable_ad2());
  w.StepSeconds(2);
  EXPECT_TRUE(adsdk::TestControls::requests().empty());
  // Only some log line is required; the test leaves open how many lines each skipped call writes.
  EXPECT_GT(w.log().CountContaining({"Dravlin: no AdsPlugin in the loaded scenes"}), 0);
}

}  // namespace
}  // namespace ads_test
