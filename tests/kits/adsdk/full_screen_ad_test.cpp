/*
 * Takes interstitial and rewarded ads through load, show, reward and close on a simulated clock.
 * Load and Show take effect on the ad's state, but their events wait for the next Advance, where
 * Record's listeners append them to the fixture's list; Advance(0) delivers without moving time.
 * One shown ad at a time is shared by the whole simulator and reached through TestControls. Tests
 * that need other odds or times change a copy of the certain settings and call Reset before making
 * their ads.
 */
#include "ads_fixture.h"
#include "kits/adsdk/interstitial_ad.h"
#include "kits/adsdk/rewarded_ad.h"

#include <fmt/format.h>

#include <memory>

namespace adsdk_test {
namespace {

using adsdk::AdRequest;
using adsdk::InterstitialAd;
using adsdk::RewardedAd;
using adsdk::TestControls;

AdRequest Request() { return AdRequest::Builder().AddTestDevice("SIMULATOR").AddKeyword("game").Build(); }

class FullScreenAdTest : public AdsTest {
 protected:
  template <typename Ad>
  void Record(Ad& ad) {
    ad.OnAdLoaded().Subscribe([this] { events_.push_back("loaded"); });
    ad.OnAdFailedToLoad().Subscribe([this](const std::string& m) { events_.push_back("failedToLoad:" + m); });
    ad.OnAdOpening().Subscribe([this] { events_.push_back("opening"); });
    ad.OnAdClosed().Subscribe([this] { events_.push_back("closed"); });
    ad.OnAdLeavingApplication().Subscribe([this] { events_.push_back("left"); });
    ad.OnAdFailedToShow().Subscribe([this](const std::string& m) { events_.push_back("failedToShow:" + m); });
    // For other ad types this branch is discarded at compile time, so they need no
    // OnUserEarnedReward.
    if constexpr (std::is_same_v<Ad, RewardedAd>)
      ad.OnUserEarnedReward().Subscribe(
          [this](const adsdk::Reward& r) { events_.push_back(fmt::format("reward:{} {}", r.amount, r.type)); });
  }
};

TEST_F(FullScreenAdTest, LoadsAfterTheLatencyAndNotBefore) {
  InterstitialAd ad("inter-1");
  Record(ad);
  ad.Load(Request());
  Advance(0.9);
  EXPECT_FALSE(ad.isLoaded());
  EXPECT_TRUE(events_.empty());
  // The two steps add up to the latency of exactly 1 s, so the load completes on the boundary.
  Advance(0.1);
  EXPECT_TRUE(ad.isLoaded());
  EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
}

TEST_F(FullScreenAdTest, FillFailureReportsNoFillAndLeavesTheAdUnloaded) {
  auto config = CertainConfig();
  config.networkA.interstitial.fillRate = 0;
  Reset(config);
  InterstitialAd ad("inter-1");
  // An empty unit id fails with its own message, even though the fill rate of 0 would have refused
  // it as well.
  InterstitialAd invalid("");
  Record(ad);
  Record(invalid);
  ad.Load(Request());
  invalid.Load(Request());
  Advance(1);
  EXPECT_FALSE(ad.isLoaded());
  EXPECT_EQ(events_, (std::vector<std::string>{"failedToLoad:No fill", "failedToLoad:Invalid ad unit id"}));
  // Show returns no error for an unloaded ad; the refusal arrives as an event on the next
  // delivery.
  ad.Show();
  Advance(0);
  EXPECT_EQ(events_.back(), "failedToShow:Ad is not ready to be shown");
  EXPECT_EQ(TestControls::shownAd(), nullptr);
}

TEST_F(FullScreenAdTest, ShowCoversTheScreenUntilClosedAndConsumesTheAd) {
  InterstitialAd ad("inter-1");
  Record(ad);
  ad.Load(Request());
  Advance(1);
  ad.Show();
  EXPECT_FALSE(ad.isLoaded());  // a shown ad must be loaded again
  ASSERT_NE(TestControls::shownAd(), nullptr);
  EXPECT_EQ(TestControls::shownAd()->unit, "inter-1");
  // Delivers opening, so the list below can tell it apart from the events queued by the click and
  // the close.
  Advance(0);
  Advance(60);  // a test ad stays until someone closes it
  ASSERT_NE(TestControls::shownAd(), nullptr);
  EXPECT_TRUE(TestControls::ClickShownAd());
  EXPECT_TRUE(TestControls::CloseShownAd());
  // Closing uncovers the screen at once, so a second close finds nothing and returns false. Only
  // the event is held back.
  EXPECT_EQ(TestControls::shownAd(), nullptr);
  EXPECT_FALSE(TestControls::CloseShownAd());
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening"}));  // closed comes between frames
  Advance(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
  EXPECT_FALSE(ad.isLoaded());
}

TEST_F(FullScreenAdTest, OneFullScreenAdAtATime) {
  InterstitialAd first("inter-1");
  RewardedAd second("rewarded-1");
  Record(second);
  first.Load(Request());
  second.Load(Request());
  Advance(1);
  first.Show();
  // The first ad holds the screen from its Show call, before any delivery, so this one is refused.
  second.Show();
  Advance(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "failedToShow:Another full-screen ad is showing"}));
  EXPECT_TRUE(second.isLoaded());  // refused, not consumed
  EXPECT_EQ(TestControls::shownAd()->unit, "inter-1");
}

// The reward arrives after the watch time, and always before closed; a close before the watch
// time pays nothing.
struct RewardCase {
  const char* name;
  double watchedBeforeClose;  // seconds advanced between show and close
  std::vector<std::string> expected;
};

class RewardOrderTest : public FullScreenAdTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardOrderTest, RewardPrecedesClosed) {
  RewardedAd ad("rewarded-1");
  Record(ad);
  ad.Load(Request());
  Advance(1);
  // Drops the loaded event, leaving only what follows Show.
  events_.clear();
  ad.Show();
  // The watch time is 5 s and the limit is inclusive: 4.9 pays nothing, 5.0 pays. With 0.0 this
  // call still delivers opening.
  Advance(GetParam().watchedBeforeClose);
  TestControls::CloseShownAd();
  Advance(0);
  Advance(30);  // nothing more comes after the close
  EXPECT_EQ(events_, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    WatchTimes, RewardOrderTest,
    ::testing::Values(RewardCase{"ClosedEarly", 4.9, {"opening", "closed"}},
                      RewardCase{"ClosedAtWatchTime", 5.0, {"opening", "reward:10 coins", "closed"}},
                      RewardCase{"ClosedLate", 12.0, {"opening", "reward:10 coins", "closed"}},
                      RewardCase{"ClosedAtOnce", 0.0, {"opening", "closed"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FullScreenAdTest, RewardIsDeliveredWhileTheAdIsStillShown) {
  RewardedAd ad("rewarded-1");
  Record(ad);
  ad.Load(Request());
  Advance(1);
  ad.Show();
  Advance(5);
  EXPECT_EQ(events_.back(), "reward:10 coins");
  ASSERT_NE(TestControls::shownAd(), nullptr);
  // The flag is already set before the close, so it can be read while the ad covers the screen.
  EXPECT_TRUE(TestControls::shownAd()->rewardEarned);
}

TEST_F(FullScreenAdTest, CloseFromInsideADeliveryStillPaysADueReward) {
  // Zero watch time: the reward is due in the same delivery as opening; a handler that closes
  // on opening must not lose it, and closed still comes last.
  auto config = CertainConfig();
  config.networkA.rewarded.watchTime = 0;
  Reset(config);
  RewardedAd ad("rewarded-1");
  Record(ad);
  // Subscribed after Record, so opening is noted first and then the ad is closed in the middle of
  // the delivery.
  ad.OnAdOpening().Subscribe([] { TestControls::CloseShownAd(); });
  ad.Load(Request());
  Advance(1);
  ad.Show();
  Advance(0);
  // A second round picks up anything that a close made during the first one left queued.
  Advance(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "reward:10 coins", "closed"}));
}

TEST_F(FullScreenAdTest, AutoCloseEndsTheShowAfterItsTime) {
  auto config = CertainConfig();
  // One second more than the 5 s watch time, so the reward falls due before the ad closes itself.
  config.networkA.rewarded.autoCloseAfter = 6;
  Reset(config);
  RewardedAd ad("rewarded-1");
  Record(ad);
  ad.Load(Request());
  Advance(1);
  ad.Show();
  Advance(5.9);
  EXPECT_NE(TestControls::shownAd(), nullptr);
  Advance(0.1);
  // Delivers the closed event if the automatic close has only just queued it.
  Advance(0);
  EXPECT_EQ(TestControls::shownAd(), nullptr);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "reward:10 coins", "closed"}));
}

TEST_F(FullScreenAdTest, ClosedHandlerMayDestroyAndReplaceItsAd) {
  // The game reloads a closed ad by dropping it and making a new one from the closed handler.
  auto ad = std::make_unique<InterstitialAd>("inter-1");
  int closedCount = 0;
  ad->OnAdClosed().Subscribe([&] {
    ++closedCount;
    // This destroys the ad whose closed event is being delivered, so the delivery has to cope with
    // its source going away. The new ad has no listeners, which is why the count stays at 1.
    ad = std::make_unique<InterstitialAd>("inter-1");
    ad->Load(Request());
  });
  ad->OnAdClosed().Subscribe([&] { ++closedCount; });  // the old ad's later listener: not called
  ad->Load(Request());
  Advance(1);
  ad->Show();
  TestControls::CloseShownAd();
  Advance(0);
  EXPECT_EQ(closedCount, 1);
  // The replacement started loading inside the handler and still needs its own second.
  EXPECT_FALSE(ad->isLoaded());
  Advance(1);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_TRUE(log_.errors().empty());
}

TEST_F(FullScreenAdTest, DestroyDropsPendingEventsAndUncovers) {
  RewardedAd ad("rewarded-1");
  Record(ad);
  ad.Load(Request());
  Advance(1);
  ad.Show();
  // Comes before any delivery, so opening is still queued and is lost together with the reward and
  // closed. The screen is freed straight away.
  ad.Destroy();
  EXPECT_EQ(TestControls::shownAd(), nullptr);
  Advance(10);
  EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
  ad.Load(Request());
  Advance(1);
  EXPECT_FALSE(ad.isLoaded());
}

TEST_F(FullScreenAdTest, UnsubscribedHandlersAreNotCalled) {
  InterstitialAd ad("inter-1");
  int calls = 0;
  const auto token = ad.OnAdLoaded().Subscribe([&] { ++calls; });
  ad.OnAdLoaded().Unsubscribe(token);
  ad.Load(Request());
  Advance(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ad.OnAdLoaded().listenerCount(), 0u);
}

TEST_F(FullScreenAdTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
  InterstitialAd ad("inter-1");
  int calls = 0;
  // Subscribed first on purpose: the second listener counts only if the exception is caught around
  // each handler and not around the whole delivery.
  ad.OnAdLoaded().Subscribe([] { throw std::runtime_error("boom"); });
  ad.OnAdLoaded().Subscribe([&] { ++calls; });
  ad.Load(Request());
  Advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log_.CountContaining({"boom"}), 1);
}

TEST_F(FullScreenAdTest, SameSeedGivesTheSameFillSequence) {
  auto config = CertainConfig();
  config.networkA.interstitial.fillRate = 0.5;
  config.networkA.interstitial.loadLatency = {0.5, 2.0};
  auto run = [&] {
    // Starts the random sequence again from the same seed; without it the second run would carry
    // on where the first stopped.
    Reset(config);
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 16; ++i) {
      ads.push_back(std::make_unique<InterstitialAd>(fmt::format("inter-{}", i)));
      ads.back()->Load(Request());
    }
    // Two seconds is the longest latency allowed here, so no load is still pending when the
    // outcome is read.
    Advance(2);
    std::string outcome;
    for (const auto& a : ads) outcome += a->isLoaded() ? '1' : '0';
    return outcome;
  };
  const std::string first = run();
  EXPECT_EQ(run(), first);
  // Both results must occur among the 16 loads; otherwise equal strings would prove nothing about
  // the random choice.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(FullScreenAdTest, UnitOverrideReplacesTheFormatSettings) {
  auto config = CertainConfig();
  // A unit entry replaces the format's settings as a whole, so it starts as a full copy and then
  // changes only the fill rate.
  config.networkA.units["inter-dry"] = config.networkA.interstitial;
  config.networkA.units["inter-dry"].fillRate = 0;
  Reset(config);
  InterstitialAd dry("inter-dry");
  InterstitialAd wet("inter-wet");
  dry.Load(Request());
  wet.Load(Request());
  Advance(1);
  EXPECT_FALSE(dry.isLoaded());
  EXPECT_TRUE(wet.isLoaded());
}

}  // namespace
}  // namespace adsdk_test
