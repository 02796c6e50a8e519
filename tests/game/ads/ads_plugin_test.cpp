/*
 * Drives the ad wrapper against simulated networks and checks what it requests, logs, shows and
 * pays. Each test builds a world, adds a wrapper, then alternates wrapper calls with stepped
 * frames, because load answers and ad events arrive only as time passes. Identifiers, the consent
 * switch, the ad caches and the request log are static, so the world's constructor resets them and
 * a test sees only its own requests. Request counts are cumulative within a test: a second request
 * for a unit shows up as 2. Timings rest on a 1 s load and a 5 s reward.
 */
#include "ads_world.h"
#include "kits/adsdk/network_ads.h"

#include <gtest/gtest.h>

#include <functional>

namespace ads_test {
namespace {

using adsdk::AdFormat;
using adsdk::AdPosition;
using adsdk::AdSize;
using vesk::AdsPlugin;

// The consent switch is read each time a request is built, so flipping it between calls is enough
// to change the next request. The flag is inverted on the way out: consent false sends npa "1",
// consent true sends "0".
TEST(AdsPlugin, EveryRequestCarriesTheTestDevicesKeywordAndConsentSwitch) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  const struct {
    bool consent;
    const char* npa;
  } cases[] = {{false, "1"}, {true, "0"}};
  for (const auto& c : cases) {
    M::userConsent = c.consent;
    const adsdk::AdRequest r = plugin.CreateAdRequest();
    EXPECT_EQ(r.testDevices(), (std::vector<std::string>{"SIMULATOR", ""})) << "the empty test device is still added";
    EXPECT_EQ(r.keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(r.Extra("npa"), c.npa) << "consent " << c.consent;
  }
  // The loop ended with consent true, so it is switched off again before the loads that must go
  // out without it.
  M::userConsent = false;

  // Without initiliazePlugin every load of every format goes out without consent.
  plugin.requestBannerAd();
  plugin.LoadInterstitialAd(M::Interstial_ad1);
  plugin.LoadRewardedAd(M::rewardedAdUnitId1);
  // One banner, one interstitial and one rewarded load, each for a unit not cached yet, so each
  // makes its own request.
  ASSERT_EQ(adsdk::TestControls::requests().size(), 3u);
  for (const auto& r : adsdk::TestControls::requests()) EXPECT_EQ(r.npa, "1") << r.unitId;

  plugin.initiliazePlugin(true);
  EXPECT_TRUE(M::userConsent);
  EXPECT_TRUE(adsdk::NetworkAds::pauseOnBackground());
  EXPECT_EQ(w.log().CountContaining({"Dravlin: initiliazePlugin with consent: True"}), 1);
  // A different rewarded unit is used because unit 1 is already cached from the load above; a
  // fresh unit gives a last entry in the request log that was surely built after consent was
  // given.
  plugin.LoadRewardedAd(M::rewardedAdUnitId2);
  EXPECT_EQ(adsdk::TestControls::requests().back().npa, "0");
  ShippedSettings();
}

// The banner cache is keyed by identifier alone. The first request fixes size and position, and
// later calls for the same identifier, even through the rectangle or adaptive entry points, leave
// the view as it is.
TEST(AdsPlugin, ABannerIdentifierIsRequestedOnceWhateverItsSize) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  const std::string& id = M::smartBannerAdUnitId2;
  plugin.requestBannerAd(id, AdSize::Banner(), AdPosition::Top);
  plugin.LoadRectBanner(id, AdPosition::BottomLeft);
  plugin.RequestAdaptiveBanner(id, AdPosition::Bottom);
  EXPECT_EQ(AdsWorld::Requests(id), 1);
  const adsdk::BannerView* view = AdsPlugin::CachedBanner(id);
  ASSERT_NE(view, nullptr);
  // Size and position are still those of the first call, so the two later calls neither replaced
  // nor moved the view.
  EXPECT_EQ(view->size(), AdSize::Banner());
  EXPECT_EQ(view->position(), AdPosition::Top);

  // The main banner and banner 1 are one identifier: one cached view, one request.
  plugin.requestBannerAd();
  plugin.requestBannerAd(M::smartBannerAdUnitId1, AdSize::SmartBanner(), AdPosition::Top);
  EXPECT_EQ(AdsWorld::Requests(M::smartBannerAdUnitId1), 1);

  // Destroying frees the identifier for a new request.
  plugin.destroyBannerAd(id);
  EXPECT_EQ(AdsPlugin::CachedBanner(id), nullptr);
  plugin.requestBannerAd(id, AdSize::MediumRectangle(), AdPosition::BottomLeft);
  // The count covers the whole test: one request before the view was destroyed and one after. The
  // new view takes the new size, so nothing of the old one is reused.
  EXPECT_EQ(AdsWorld::Requests(id), 2);
  EXPECT_EQ(AdsPlugin::CachedBanner(id)->size(), AdSize::MediumRectangle());
}

TEST(AdsPlugin, BannerEventsAreLoggedAndShowHideActOnTheCachedView) {
  ShippedSettings();  // the configs below name units by their identifiers
  adsdk::AdsConfig c = CertainConfig();
  // Unit 3 is overridden to answer after 1 s like the rest but never fill, so one run yields one
  // loaded event and one failed event.
  c.networkA.units[M::smartBannerAdUnitId3] = {.fillRate = 0, .loadLatency = {1, 1}};
  AdsWorld w(c);
  AdsPlugin& plugin = w.MakePlugin();
  plugin.requestBannerAd(M::smartBannerAdUnitId2, AdSize::SmartBanner(), AdPosition::Top);
  plugin.requestBannerAd(M::smartBannerAdUnitId3, AdSize::SmartBanner(), AdPosition::Top);
  // 1.5 s is 30 frames of 0.05 s, past the 1 s latency with room for the events to be delivered.
  w.StepSeconds(1.5);
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleAdLoaded event received"}), 1);
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleFailedToReceiveAd event received with message: No fill"}), 1);
  EXPECT_TRUE(AdsWorld::OnScreen(M::smartBannerAdUnitId2)) << "a new view shows itself once loaded";

  plugin.hideBannerAd(M::smartBannerAdUnitId2);
  EXPECT_FALSE(AdsWorld::OnScreen(M::smartBannerAdUnitId2));
  plugin.showBannerAd(M::smartBannerAdUnitId2);
  EXPECT_TRUE(AdsWorld::OnScreen(M::smartBannerAdUnitId2));
  EXPECT_EQ(AdsWorld::Requests(M::smartBannerAdUnitId2), 1) << "showing and hiding never request";

  ASSERT_TRUE(adsdk::TestControls::ClickBanner(M::smartBannerAdUnitId2));
  // The click's events are delivered by later frames, not inside the click call, so the log is
  // read only after stepping.
  w.Step(2);
  for (const char* line : {"Dravlin: HandleAdOpened event received", "Dravlin: HandleAdLeftApplication event received",
                           "Dravlin: HandleAdClosed event received"})
    EXPECT_EQ(w.log().CountContaining({line}), 1) << line;

  // Unknown identifiers: nothing, though hiding still says it was called.
  w.log().Clear();
  plugin.showBannerAd("nobody");
  plugin.hideBannerAd("nobody");
  plugin.destroyBannerAd("nobody");
  EXPECT_EQ(w.log().CountContaining({"Dravlin: hideBanner called"}), 1);
  // The two requests are those made at the top of the test; calls with an unknown identifier must
  // not create a view or a request.
  EXPECT_EQ(adsdk::TestControls::requests().size(), 2u);
}

// The two full-screen formats load the same way; a table of their operations.
struct FullScreenOps {
  const char* name;
  // A pointer rather than a copy: the table is built before the world reloads the shipped
  // identifiers, so the string has to be read at the time of use.
  const std::string* unit;
  std::function<void(AdsPlugin&, const std::string&)> load;
  std::function<bool(AdsPlugin&, const std::string&)> available;
  // The part of the log line that tells the two formats apart; the tests search for it together
  // with the common prefix.
  const char* loadLine;
};

std::vector<FullScreenOps> FullScreenFormats() {
  return {{"interstitial", &M::Interstial_ad1, [](AdsPlugin& p, const std::string& u) { p.LoadInterstitialAd(u); },
           [](AdsPlugin& p, const std::string& u) { return p.IsInterstialAvailable(u); }, "LoadInterstitialAd()"},
          {"rewarded", &M::rewardedAdUnitId1, [](AdsPlugin& p, const std::string& u) { p.LoadRewardedAd(u); },
           [](AdsPlugin& p, const std::string& u) { return p.IsRewardedAdAvailable(u); }, "LoadRewardedAd()"}};
}

// Follows one unit through three loads: into an empty cache, while the first is pending, and once
// loaded. Only the third is skipped.
TEST(AdsPlugin, LoadingALoadedAdRequestsNothingAndALoadingOneStartsAgain) {
  for (const auto& f : FullScreenFormats()) {
    SCOPED_TRACE(f.name);
    AdsWorld w;
    AdsPlugin& plugin = w.MakePlugin();
    f.load(plugin, *f.unit);
    EXPECT_EQ(w.log().CountContaining({"Dravlin: ", f.loadLine, "with AdUnit: ", f.unit->c_str()}), 1);
    EXPECT_FALSE(f.available(plugin, *f.unit)) << "cached while it loads, not available";

    // A second load while the first is under way replaces it.
    w.StepSeconds(0.5);
    f.load(plugin, *f.unit);
    EXPECT_EQ(w.log().CountContaining({"Dravlin: ", f.loadLine, "isLoaded False"}), 1);
    EXPECT_EQ(AdsWorld::Requests(*f.unit), 2);
    // Now at 1.2 s. The first request would have answered at 1.0 s, while the second, made at 0.5
    // s, is due at 1.5 s. Still being unavailable shows that the first answer did not count.
    w.StepSeconds(0.7);
    EXPECT_FALSE(f.available(plugin, *f.unit)) << "the first request's answer was dropped";
    // Now at 1.7 s, past the second request's answer at 1.5 s.
    w.StepSeconds(0.5);
    EXPECT_TRUE(f.available(plugin, *f.unit));

    f.load(plugin, *f.unit);
    EXPECT_EQ(w.log().CountContaining({"Dravlin: ", f.loadLine, "isLoaded True"}), 1);
    EXPECT_EQ(AdsWorld::Requests(*f.unit), 2) << "a loaded ad stays";
    EXPECT_FALSE(f.available(plugin, "never-loaded"));
  }
}

// Follows an interstitial from a show that comes too early, through loading, showing and clicking,
// to its close. The wrapper remembers the shown unit in tempInterId, and the close handler reloads
// that unit.
TEST(AdsPlugin, InterstitialShowCloseAndReloadOfTheUnitShownLast) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  plugin.LoadInterstitialAd(M::Interstial_ad1);
  plugin.showInterstitialAd(M::Interstial_ad1, true);
  EXPECT_EQ(w.log().CountContaining({"Dravlin: Interstitial video ad is not ready yet"}), 1);
  EXPECT_EQ(AdsWorld::Shown(), nullptr);
  w.StepSeconds(1.5);
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleInterstitialLoaded event received"}), 1);

  plugin.showInterstitialAd(M::Interstial_ad1, false);
  EXPECT_EQ(AdsWorld::ShownUnit(), M::Interstial_ad1);
  // This remembered identifier decides what is requested after the close, so it must name the unit
  // on screen and not the one loaded most recently.
  EXPECT_EQ(plugin.tempInterId(), M::Interstial_ad1);
  w.Step();
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleInterstitialOpened event received"}), 1);

  // Another unit loaded meanwhile, and a reload of the one on screen, change nothing.
  plugin.LoadInterstitialAd(M::Interstial_ad2);
  plugin.LoadInterstitialAd(M::Interstial_ad1);
  EXPECT_EQ(AdsWorld::ShownUnit(), M::Interstial_ad1) << "the ad on screen is not taken away";
  ASSERT_TRUE(adsdk::TestControls::ClickShownAd());
  w.Step();
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleInterstitialLeftApplication event received"}), 1);

  w.Close();
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleInterstitialClosed event received"}), 1);
  // The second request comes from the close. The reload attempted while the ad was on screen made
  // none, otherwise this count would be 3.
  EXPECT_EQ(AdsWorld::Requests(M::Interstial_ad1), 2) << "the closed unit is requested again";
  EXPECT_EQ(AdsWorld::Requests(M::Interstial_ad2), 1);
  w.StepSeconds(1.5);
  EXPECT_TRUE(plugin.IsInterstialAvailable(M::Interstial_ad1));

  // Unknown units: nothing, silently.
  w.log().Clear();
  plugin.showInterstitialAd("nobody", false);
  plugin.destroyInterstitialAd("nobody");
  EXPECT_EQ(w.log().CountContaining({"Dravlin: "}), 0);
}

// A refused second show must not disturb the state of the first. For interstitials that state is
// the remembered unit; for rewarded videos it is the earned reward and the pending callback.
TEST(AdsPlugin, ASecondFullScreenShowLeavesTheOneOnScreenAlone) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  for (const std::string* u : {&M::Interstial_ad1, &M::Interstial_ad2}) plugin.LoadInterstitialAd(*u);
  for (const std::string* u : {&M::rewardedAdUnitId1, &M::rewardedAdUnitId2}) plugin.LoadRewardedAd(*u);
  w.StepSeconds(1.5);

  plugin.showInterstitialAd(M::Interstial_ad1, false);
  plugin.showInterstitialAd(M::Interstial_ad2, false);
  // Had the refused show overwritten this, the close below would reload unit 2 and leave unit 1
  // without an ad.
  EXPECT_EQ(plugin.tempInterId(), M::Interstial_ad1);
  w.Close();
  EXPECT_EQ(AdsWorld::Requests(M::Interstial_ad1), 2) << "the unit that was on screen is the one reloaded";
  EXPECT_TRUE(plugin.IsInterstialAvailable(M::Interstial_ad2));

  int first = 0;
  int second = 0;
  ASSERT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId1, [&] { ++first; }));
  // 5.5 s is past the 5 s reward time, so the reward has been earned but not yet paid: payment
  // waits for the close.
  w.StepSeconds(5.5);
  // The refusal returns false and drops its callback. Clearing the completion flag here would cost
  // the player the reward of the first video.
  EXPECT_FALSE(plugin.ShowRewardedVideo(M::rewardedAdUnitId2, [&] { ++second; }));
  EXPECT_EQ(w.log().CountContaining({"Dravlin: a rewarded video is showing already"}), 1);
  EXPECT_TRUE(plugin.IsRewardedComplete()) << "the reward already earned is kept";
  w.Close();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(AdsWorld::Requests(M::rewardedAdUnitId1), 2);
  EXPECT_EQ(AdsWorld::Requests(M::rewardedAdUnitId2), 1);
}

// When a watched video pays: only a close after its reward event does, once.
TEST(AdsPlugin, RewardCallbacksRunOnceForTheirOwnCompletedVideo) {
  const struct {
    double watched;  // seconds before the close
    // 4.9 s and 5.1 s lie on either side of the 5 s watch time, which is 98 and 102 frames.
    // Watching longer, as in the 9 s case, still pays once.
    int paid;
  } cases[] = {{0, 0}, {2, 0}, {4.9, 0}, {5.1, 1}, {9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.watched);
    AdsWorld w;
    AdsPlugin& plugin = w.MakePlugin();
    int hook = 0;
    // The public event is a second way to hear of a completed video; it must fire exactly as often
    // as the callback passed to the show.
    plugin.onCompleteRewardedVideo.AddListener([&] { ++hook; });
    plugin.LoadRewardedAd(M::rewardedAdUnitId2);
    w.StepSeconds(1.5);
    int paid = 0;
    ASSERT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId2, [&] { ++paid; }));
    EXPECT_EQ(plugin.tempRewardedId(), M::rewardedAdUnitId2);
    w.StepSeconds(c.watched);
    w.Close();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(hook, c.paid);
    EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleRewardedAdRewarded event received for 1 Reward"}), c.paid);
    EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleRewardedAdClosed event received"}), 1);
    // One request from the initial load and one from the close, whether or not the video was
    // watched to its end.
    EXPECT_EQ(AdsWorld::Requests(M::rewardedAdUnitId2), 2) << "reloaded after every close";
    // The flag is cleared by the close. If it stayed set, the next video would pay even when
    // closed early.
    EXPECT_FALSE(plugin.IsRewardedComplete());

    // The reloaded video, closed early: nothing more is paid, by either.
    w.StepSeconds(1.5);
    // Only 1 s of this video is watched. A callback or completion flag left over from the first
    // video would raise one of the counts below.
    ASSERT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId2, nullptr));
    w.StepSeconds(1);
    w.Close();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(hook, c.paid);
  }
}

// A callback belongs to the one show it was passed to, so neither a refused show nor an earlier
// video may leave one behind.
TEST(AdsPlugin, EachVideosCallbackRunsOnlyForItself) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  plugin.LoadRewardedAd(M::rewardedAdUnitId1);
  w.StepSeconds(1.5);
  std::vector<std::string> paid;

  // A callback for a show that cannot start is dropped, not kept for a later video.
  EXPECT_FALSE(plugin.ShowRewardedVideo(M::rewardedAdUnitId3, [&] { paid.push_back("never loaded"); }));
  plugin.LoadRewardedAd(M::rewardedAdUnitId3);
  // The load was issued just before and needs 1 s, so the ad is cached but not ready, a different
  // refusal from the unit that had no ad at all.
  EXPECT_FALSE(plugin.ShowRewardedVideo(M::rewardedAdUnitId3, [&] { paid.push_back("still loading"); }));
  EXPECT_EQ(w.log().CountContaining({"Dravlin: Reward video ad is not ready yet"}), 1);

  for (const char* video : {"first", "second", "third"}) {
    // Unit 1 is loaded explicitly only once. From the second round on, this wait gives the reload
    // started by the previous close time to answer.
    w.StepSeconds(1.5);
    ASSERT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId1, [&paid, video] { paid.push_back(video); }));
    w.StepSeconds(6);
    w.Close();
  }
  // Order and count matter: a callback that was kept would repeat a name, and one that was
  // replaced too early would leave a name out.
  EXPECT_EQ(paid, (std::vector<std::string>{"first", "second", "third"}));
}

// A show can be accepted by the wrapper and still be refused by the network. The failure event has
// to release the show state and the callback, as no close event for that video will do it.
TEST(AdsPlugin, AFailedShowEndsTheShowAndDropsItsCallback) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  plugin.LoadInterstitialAd(M::Interstial_ad1);
  plugin.LoadRewardedAd(M::rewardedAdUnitId1);
  w.StepSeconds(1.5);
  // The interstitial covers the screen, so network A refuses the video.
  plugin.showInterstitialAd(M::Interstial_ad1, false);
  int paid = 0;
  // True means only that the wrapper passed the show on. The network's refusal arrives as an event
  // on a following frame.
  EXPECT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId1, [&] { ++paid; }));
  w.Step();
  EXPECT_EQ(w.log().CountContaining({"Dravlin: HandleRewardedAdFailedToShow event received with message: "}), 1);
  w.Close();

  // The video is still loaded and can be shown now; the earlier callback is gone.
  ASSERT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId1, nullptr));
  w.StepSeconds(6);
  w.Close();
  // The second show was watched for 6 s and earned its reward, so a callback kept from the failed
  // show would have paid here.
  EXPECT_EQ(paid, 0);
}

// The two settings hold the same identifier and so share one cache entry: an ad loaded under one
// name is available under the other, and loading it again requests nothing.
TEST(AdsPlugin, TheMainRewardedUnitIsUnitOne) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  plugin.LoadRewardedAd(M::rewardedAdUnitId1);
  w.StepSeconds(1.5);
  EXPECT_TRUE(plugin.IsRewardedAdAvailable(M::rewardedAdUnitId));
  plugin.LoadRewardedAd(M::rewardedAdUnitId);
  EXPECT_EQ(AdsWorld::Requests(M::rewardedAdUnitId1), 1);
}

// Destroying the ad while it plays leaves no close to wait for, so the destroy itself must clear
// the showing state and discard the callback.
TEST(AdsPlugin, DestroyingTheVideoOnScreenEndsItsShow) {
  AdsWorld w;
  AdsPlugin& plugin = w.MakePlugin();
  plugin.LoadRewardedAd(M::rewardedAdUnitId1);
  w.StepSeconds(1.5);
  int paid = 0;
  ASSERT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId1, [&] { ++paid; }));
  plugin.destroyRewardedAd(M::rewardedAdUnitId1);
  EXPECT_FALSE(AdsPlugin::HasRewarded(M::rewardedAdUnitId1));
  EXPECT_EQ(AdsWorld::Shown(), nullptr) << "our object was the ad";
  plugin.LoadRewardedAd(M::rewardedAdUnitId1);
  w.StepSeconds(1.5);
  // If the destroyed video still counted as showing, this call would return false, as it does for
  // a second video during a show.
  EXPECT_TRUE(plugin.ShowRewardedVideo(M::rewardedAdUnitId1, nullptr)) << "no show is left hanging";
  w.StepSeconds(6);
  w.Close();
  EXPECT_EQ(paid, 0);
}

// The first wrapper registers itself and moves to the persistent scene. A later one gives way by
// destroying its own object, never the registered one.
TEST(AdsPlugin, OneInstanceKeptAcrossLoadsAndFoundWhenNoneIsRegistered) {
  AdsWorld w;
  AdsPlugin& first = w.MakePlugin("First");
  EXPECT_EQ(AdsPlugin::Instance(), &first);
  EXPECT_EQ(&first.gameObject().scene(), &w.world().persistentScene());

  AdsPlugin& second = w.MakePlugin("Second");
  // A weak handle is taken because the plain reference is no longer usable once the next frame has
  // removed the object.
  engine::Ref<AdsPlugin> secondRef(second);
  w.Step();
  EXPECT_FALSE(secondRef) << "a later wrapper removes its own object";
  EXPECT_EQ(AdsPlugin::Instance(), &first);

  // Registration forgotten (caches cleared): the accessor finds the live wrapper again.
  AdsPlugin::ClearCaches();
  EXPECT_EQ(AdsPlugin::Instance(), &first);
}

// The accessor may search for a live wrapper but must not make one; the second check confirms that
// asking left nothing behind in the world.
TEST(AdsPlugin, NoWrapperMeansNoInstanceAndNoneIsCreated) {
  AdsWorld w;
  EXPECT_EQ(AdsPlugin::Instance(), nullptr);
  EXPECT_TRUE(w.world().FindObjectsOfType<AdsPlugin>(true).empty());
}

}  // namespace
}  // namespace ads_test
