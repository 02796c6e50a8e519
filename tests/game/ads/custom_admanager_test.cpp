/*
 * Checks the manager that loads every ad at start-up and picks which one to show, plus the scene
 * components that call it. A show request walks a chain, network A's units 1 to 3 and then network
 * B's placement, and takes the first that is ready. Most tests shape a network config, build the
 * world from it, let the start-up loads answer, and then compare what covers the screen. The
 * config has to be complete before the world is built, since the constructor hands it to the
 * simulated networks.
 */
#include "ads_world.h"
#include "engine/app/application.h"
#include "game/ads/ad_layer_settings.h"
#include "game/ads/cp_buttonclick.h"
#include "game/ads/dravlin_ads_helper.h"
#include "game/ads/interstitial_ad_show.h"
#include "game/ads/show_rect_banner.h"
#include "kits/adsdk/video_ads.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

using adsdk::AdFormat;
using vesk::CustomAdmanager;

// Describes one chain, so that the same test body can run for interstitials and rewarded videos.
struct Chain {
  const char* name;
  AdFormat format;
  // Pointers into the static settings, read when used, so a reload of the identifiers after the
  // table is built is still seen.
  std::vector<const std::string*> units;  // network A, in chain order
  const std::string* placement;           // network B
  // The scene component's method that starts this chain. Going through it tests the path a button
  // takes, not just the manager.
  void (vesk::interstitialAd_Show::*show)();
};

std::vector<Chain> Chains() {
  return {{"interstitial", AdFormat::Interstitial, {&M::Interstial_ad1, &M::Interstial_ad2, &M::Interstial_ad3},
           &M::interstitialPlacementId, &vesk::interstitialAd_Show::ShowInterstitialAd},
          {"rewarded", AdFormat::Rewarded, {&M::rewardedAdUnitId1, &M::rewardedAdUnitId2, &M::rewardedAdUnitId3},
           &M::rewardedPlacementId, &vesk::interstitialAd_Show::showRewardedVideo}};
}

// Start-up runs as soon as the component is added; no frame is stepped before the first checks. It
// also covers registration: the first manager holds the slot until it is destroyed.
TEST(CustomAdmanager, CreationLoadsEveryUnitAndStartsNetworkB) {
  AdsWorld w;
  w.MakePlugin();
  CustomAdmanager& m = w.MakeManager();
  EXPECT_EQ(CustomAdmanager::Registered(), &m);
  // Three interstitial units, three rewarded units, banner 1 and rectangle 1 make 8.
  EXPECT_EQ(adsdk::TestControls::requests().size(), 8u);
  EXPECT_TRUE(adsdk::VideoAds::isInitialized());
  EXPECT_EQ(adsdk::VideoAds::gameId(), M::NetworkBAdsID);
  EXPECT_TRUE(adsdk::VideoAds::testMode());
  EXPECT_TRUE(m.IsInvoking("LoadNetworkCBanner") && m.IsInvoking("LoadNetworkCInterstitial") &&
              m.IsInvoking("LoadNetworkCRectangleBanner"));

  // The network-C loads reach registered no-ops: no error when they come due.
  w.StepSeconds(7);
  EXPECT_FALSE(m.IsInvoking("LoadNetworkCBanner") || m.IsInvoking("LoadNetworkCInterstitial"));
  EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
  EXPECT_TRUE(vesk::DravlinAdsHelper::IsRewardedAvailable_ad3());
  EXPECT_TRUE(adsdk::VideoAds::IsReady(M::rewardedPlacementId));

  // A second manager repeats the start-up (nothing new to request) but stays unregistered.
  CustomAdmanager& second = w.MakeManager("Second");
  EXPECT_EQ(CustomAdmanager::Registered(), &m);
  // The ads are already loaded and cached by identifier, so the second manager's start-up finds
  // nothing to request and the count stays at 8.
  EXPECT_EQ(adsdk::TestControls::requests().size(), 8u);
  engine::Destroy(m.gameObject());
  w.Step();
  // The second manager is still alive here but is not promoted. Registration happens only when a
  // manager is created, so the slot stays empty until the third one.
  EXPECT_EQ(CustomAdmanager::Registered(), nullptr);
  CustomAdmanager& third = w.MakeManager("Third");
  EXPECT_EQ(CustomAdmanager::Registered(), &third) << "the next manager created registers";
  (void)second;
}

// Every combination of filled network-A units and network-B placement, for both chains.
TEST(CustomAdmanager, ChainsTryUnitsOneTwoThreeThenNetworkB) {
  ShippedSettings();  // the configs below name units by their identifiers
  for (const Chain& chain : Chains()) {
    // Bits 0 to 2 say whether units 1 to 3 fill, and bit 3 whether network B does. Mask 10 (binary
    // 1010) fills unit 2 and network B and must show unit 2; mask 8 must show the placement; mask
    // 0 must show nothing.
    for (int mask = 0; mask < 16; ++mask) {
      SCOPED_TRACE(std::string(chain.name) + " filled mask " + std::to_string(mask));
      adsdk::AdsConfig c = CertainConfig();
      for (int i = 0; i < 3; ++i)
        if (!(mask & (1 << i))) Unfilled(c, *chain.units[i], chain.format);
      if (!(mask & 8)) UnfilledPlacement(c, *chain.placement);
      AdsWorld w(c);
      // Runs 2 s, twice the load latency, so a unit that is not ready by now is one that never
      // fills.
      w.StartAds();
      auto& caller = w.world().CreateGameObject("Button").AddComponent<vesk::interstitialAd_Show>();
      (caller.*chain.show)();

      // Works out the answer from the mask alone: the lowest filled unit wins, and network B
      // counts only when no unit was found. An empty string stands for no ad, matching what
      // ShownUnit returns then.
      std::string expected;
      for (int i = 0; i < 3 && expected.empty(); ++i)
        if (mask & (1 << i)) expected = *chain.units[i];
      const bool networkB = expected.empty() && (mask & 8);
      if (networkB) expected = *chain.placement;
      EXPECT_EQ(AdsWorld::ShownUnit(), expected);
      if (AdsWorld::Shown()) {
        EXPECT_EQ(AdsWorld::Shown()->network, networkB ? adsdk::AdNetwork::B : adsdk::AdNetwork::A);
        EXPECT_EQ(AdsWorld::Shown()->format, chain.format);
      } else {
        EXPECT_EQ(w.log().CountContaining({"Dravlin: no ", "is ready; none shown"}), 1)
            << "nothing ready is logged and skipped";
      }
      // The game goes on underneath, and the chain never loads.
      const std::size_t requests = adsdk::TestControls::requests().size();
      w.StepSeconds(1);
      EXPECT_EQ(adsdk::TestControls::requests().size(), requests);
      EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
  }
}

// The chain starts from unit 1 at each show instead of going on from the unit shown last, and a
// close reloads only the unit that was closed.
TEST(CustomAdmanager, AClosedUnitIsReloadedAndUnitOneIsStillTriedFirst) {
  ShippedSettings();  // the configs below name units by their identifiers
  for (const Chain& chain : Chains()) {
    SCOPED_TRACE(chain.name);
    adsdk::AdsConfig c = CertainConfig();
    // Unit 1 answers late: unit 2 is the first one ready.
    adsdk::FormatSettings slow = chain.format == AdFormat::Interstitial ? c.networkA.interstitial : c.networkA.rewarded;
    // With 4 s of latency, unit 1 is still loading when start-up's 2 s are over, while units 2 and
    // 3 answered after 1 s.
    slow.loadLatency = {4, 4};
    c.networkA.units[*chain.units[0]] = slow;
    AdsWorld w(c);
    w.StartAds();
    auto& caller = w.world().CreateGameObject("Button").AddComponent<vesk::interstitialAd_Show>();
    (caller.*chain.show)();
    ASSERT_EQ(AdsWorld::ShownUnit(), *chain.units[1]);
    w.Close();
    EXPECT_EQ(AdsWorld::Requests(*chain.units[1]), 2) << "unit 2 reloaded on its close";
    // Passing over a unit that is still loading must not request it again, since that would
    // restart its load.
    EXPECT_EQ(AdsWorld::Requests(*chain.units[0]), 1);
    EXPECT_EQ(AdsWorld::Requests(*chain.units[2]), 1);

    // About 5.1 s have now passed: 2 for start-up, 0.1 for the close and these 3. Unit 1 answered
    // at 4 s and unit 2's reload at about 3.1 s, so both are ready and only the order decides.
    w.StepSeconds(3);
    (caller.*chain.show)();
    EXPECT_EQ(AdsWorld::ShownUnit(), *chain.units[0]) << "unit 1 first again once it is ready";
    w.Close();
    EXPECT_EQ(AdsWorld::Requests(*chain.units[0]), 2);
  }
}

// No network A unit fills, so each chain falls through to network B. After the close its placement
// is unready for the 1 s a load takes, then ready again without any call from the test.
TEST(CustomAdmanager, NetworkBPlacementsLoadAgainAfterTheirShow) {
  ShippedSettings();  // the configs below name units by their identifiers
  for (const Chain& chain : Chains()) {
    SCOPED_TRACE(chain.name);
    adsdk::AdsConfig c = CertainConfig();
    for (const std::string* unit : chain.units) Unfilled(c, *unit, chain.format);
    AdsWorld w(c);
    CustomAdmanager& m = w.StartAds();
    chain.format == AdFormat::Interstitial ? m.ShowAvailable_ad() : m.ShowAvailableRewardAds();
    ASSERT_EQ(AdsWorld::ShownUnit(), *chain.placement);
    w.Close();
    EXPECT_FALSE(adsdk::VideoAds::IsReady(*chain.placement));
    w.StepSeconds(1.5);
    EXPECT_TRUE(adsdk::VideoAds::IsReady(*chain.placement));
  }
}

// The callback handed to the manager must behave the same whichever network plays the video: 6 s
// of watching passes the 5 s mark and pays, 2 s does not.
TEST(CustomAdmanager, RewardedChainCallbackPaysOnlyAWatchedVideo) {
  ShippedSettings();  // the configs below name units by their identifiers
  // {network-A units filled, seconds watched, paid}
  const struct {
    bool networkA;
    double watched;
    int paid;
  } cases[] = {{true, 6, 1}, {true, 2, 0}, {false, 6, 1}, {false, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.networkA ? "network A" : "network B") + " watched " + std::to_string(c.watched));
    adsdk::AdsConfig config = CertainConfig();
    // With all three rewarded units unfilled, network B's placement is the only video left.
    if (!c.networkA)
      for (const std::string* unit : {&M::rewardedAdUnitId1, &M::rewardedAdUnitId2, &M::rewardedAdUnitId3})
        Unfilled(config, *unit, AdFormat::Rewarded);
    AdsWorld w(config);
    CustomAdmanager& m = w.StartAds();
    int paid = 0;
    m.ShowAvailableRewardAds([&] { ++paid; });
    ASSERT_NE(AdsWorld::Shown(), nullptr);
    w.StepSeconds(c.watched);
    w.Close();
    EXPECT_EQ(paid, c.paid);
    // The next video, shown without a callback and watched, pays nobody.
    w.StepSeconds(1.5);
    m.ShowAvailableRewardAds();
    ASSERT_NE(AdsWorld::Shown(), nullptr);
    w.StepSeconds(6);
    w.Close();
    // The second video earns its reward in every case, so a callback surviving from the first
    // would add one here.
    EXPECT_EQ(paid, c.paid);
  }
}

// The quiet period holds back interstitials only. Rewarded videos are started by the player and
// pass straight through.
TEST(CustomAdmanager, NoInterstitialWhileALevelStarts) {
  AdsWorld w;
  // Set after the world is built, because the constructor resets it to 0.
  vesk::AdLayerSettings::interstitialQuietSeconds = 10;
  CustomAdmanager& m = w.StartAds();
  m.ShowAvailable_ad();
  EXPECT_EQ(AdsWorld::Shown(), nullptr);
  EXPECT_EQ(w.log().CountContaining({"Dravlin: no interstitial while a level starts"}), 1);
  m.ShowAvailableRewardAds();
  EXPECT_EQ(AdsWorld::ShownUnit(), M::rewardedAdUnitId1) << "a video the player asks for is not held back";
  w.Close();
  // 2 s of start-up, 0.1 s for the close and 8.5 s here make 10.6 s, just past the 10 s quiet
  // period.
  w.StepSeconds(8.5);
  m.ShowAvailable_ad();
  EXPECT_EQ(AdsWorld::ShownUnit(), M::Interstial_ad1);
  // The setting is static and would otherwise outlive this test.
  vesk::AdLayerSettings::interstitialQuietSeconds = 0;
}

// The steps form one sequence: each starts from the screen the previous one left, so their order
// matters. The repeated calls check that showing what is already shown changes nothing.
TEST(CustomAdmanager, BannerAndRectangleReplaceEachOther) {
  AdsWorld w;
  CustomAdmanager& m = w.StartAds();
  const auto screen = [] {
    return std::pair{AdsWorld::OnScreen(M::smartBannerAdUnitId1), AdsWorld::OnScreen(M::MediumRectAdUnitId1)};
  };
  EXPECT_EQ(screen(), std::pair(true, true)) << "both show themselves once loaded, until a switch";
  const struct {
    const char* op;
    std::function<void()> run;
    // Hiding the rectangle directly through the helper gives {false, false}: unlike the manager's
    // switches, it does not bring the banner back.
    std::pair<bool, bool> after;  // {banner 1, rectangle 1}
  } steps[] = {
      {"ShowRectBanner", [&] { m.ShowRectBanner(); }, {false, true}},
      {"ShowRectBanner again", [&] { m.ShowRectBanner(); }, {false, true}},
      {"ShowSmartBanner", [&] { m.ShowSmartBanner(); }, {true, false}},
      {"ShowSmartBanner again", [&] { m.ShowSmartBanner(); }, {true, false}},
      {"ShowRectBanner", [&] { m.ShowRectBanner(); }, {false, true}},
      {"difficulty menu: HideMediumRectAd", [] { vesk::DravlinAdsHelper::HideMediumRectAd(); }, {false, false}},
      {"interstitialAd_Show.showSmartBanner",
       [&] { w.world().CreateGameObject("Caller").AddComponent<vesk::interstitialAd_Show>().showSmartBanner(); },
       {true, false}},
  };
  for (const auto& s : steps) {
    s.run();
    EXPECT_EQ(screen(), s.after) << s.op;
  }

  // A panel carrying ShowRectBanner shows the rectangle while it is active.
  auto& panel = w.world().CreateGameObject("Panel");
  // Deactivated before the component is added, so that adding it does not switch the banners yet;
  // the check that follows relies on this.
  panel.SetActive(false);
  panel.AddComponent<vesk::ShowRectBanner>();
  EXPECT_EQ(screen(), std::pair(true, false));
  panel.SetActive(true);
  EXPECT_EQ(screen(), std::pair(false, true));
  panel.SetActive(false);
  EXPECT_EQ(screen(), std::pair(true, false));
}

TEST(CustomAdmanager, NetworkBSinglePlacementsSayWhenNotReady) {
  adsdk::AdsConfig c = CertainConfig();
  UnfilledPlacement(c, "Rewarded_Android");
  UnfilledPlacement(c, "Interstitial_Android");
  AdsWorld w(c);
  CustomAdmanager& m = w.StartAds();
  m.ShowNetworkBInterstitial();
  m.ShowNetworkBRewardedVideo();
  EXPECT_EQ(AdsWorld::Shown(), nullptr);
  EXPECT_EQ(w.log().CountContaining({"interstitial is not ready at the moment! Please try again later!"}), 1);
  EXPECT_EQ(w.log().CountContaining({"Rewarded video is not ready at the moment! Please try again later!"}), 1);
  // The default placement is Interstitial_Android, made unfilled above. Readiness is asked of that
  // one, so no banner appears even though Banner_Android itself fills.
  m.ShowNetworkB_Banner();
  EXPECT_FALSE(adsdk::VideoAds::isBannerOnScreen()) << "the default placement answers for the banner";
}

// The wrapper exists but no manager does. Buttons and panels in such a scene must log the missing
// manager and carry on, without showing an ad or raising an error.
TEST(CustomAdmanager, SceneComponentsWithoutAManagerDoNothing) {
  AdsWorld w;
  w.MakePlugin();
  auto& caller = w.world().CreateGameObject("Button").AddComponent<vesk::interstitialAd_Show>();
  caller.ShowInterstitialAd();
  caller.showRewardedVideo();
  caller.TrackEvent_caller("Level 1 Started");
  w.world().CreateGameObject("Panel").AddComponent<vesk::ShowRectBanner>();
  w.Step();
  EXPECT_EQ(AdsWorld::Shown(), nullptr);
  EXPECT_EQ(w.log().CountContaining({"Dravlin: no CustomAdmanager is registered"}), 3);
  EXPECT_TRUE(w.log().errors().empty());
}

TEST(CpButtonclick, OpensOnlyHttpsLinks) {
  AdsWorld w;
  std::vector<std::string> opened;
  // Replaces the platform's opener, so links are recorded instead of launched. Returning true
  // reports the link as opened.
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const struct {
    const char* link;
    const char* opens;  // empty: refused
  } cases[] = {
      {"https://example.com/vesk/horror-two", "https://example.com/vesk/horror-two"},
      {"", "https://example.com/vesk/more-games"},  // the configured link
      {"http://example.com/vesk", ""},
      {"market://details?id=vesk", ""},
      {"https://", ""},
      {"javascript:alert(1)", ""},
  };
  auto& button = w.world().CreateGameObject("CrossPromo").AddComponent<vesk::CpButtonclick>();
  for (const auto& c : cases) {
    opened.clear();
    button.URL_Link = c.link;
    button.OnBtnClick();
    // Tests the first character: an empty expected string marks a link that must be refused.
    if (*c.opens) {
      EXPECT_EQ(opened, std::vector<std::string>{c.opens}) << c.link;
    } else {
      EXPECT_TRUE(opened.empty()) << c.link;
      // The log is not cleared between cases, so refusals add up and the check asks for at least
      // one line, not an exact number.
      EXPECT_GT(w.log().CountContaining({"Dravlin: cross-promotion link", "not an https link"}), 0) << c.link;
    }
  }
  // The opener is global and holds a reference to the local vector, so it has to be removed before
  // this function returns.
  engine::Application::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace ads_test
