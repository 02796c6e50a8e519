/*
 * Drives the static VideoAds interface on simulated time and compares the listener calls, kept as
 * strings, with the expected sequence. Time moves with Advance, and callbacks wait in a queue
 * until a later Advance, so tests call Advance(0) to deliver them without letting time pass. A
 * placement takes 1 s to load after Initialize, and a show uses it up until it has loaded again.
 * Since VideoAds is shared by the whole process, the tests rely on the fixture for a fresh
 * configuration and event list.
 */
#include "ads_fixture.h"
#include "kits/adsdk/interstitial_ad.h"
#include "kits/adsdk/video_ads.h"
#include "kits/adsdk/video_ads_listener.h"

#include <fmt/format.h>

#include <memory>

namespace adsdk_test {
namespace {

using adsdk::ShowResult;
using adsdk::TestControls;
using adsdk::VideoAds;

class Recorder : public adsdk::VideoAdsListener {
 public:
  // Registers itself while it is being built and keeps a reference to the list, so the list must
  // outlive the recorder. It has no destructor of its own: leaving the listener list is up to the
  // base class.
  explicit Recorder(std::vector<std::string>& out) : out_(out) { VideoAds::AddListener(*this); }
  void OnVideoAdsReady(const std::string& p) override { out_.push_back("ready:" + p); }
  void OnVideoAdsDidError(const std::string& m) override { out_.push_back("error:" + m); }
  void OnVideoAdsDidStart(const std::string& p) override { out_.push_back("start:" + p); }
  void OnVideoAdsDidFinish(const std::string& p, ShowResult r) override {
    out_.push_back(fmt::format("finish:{}:{}", p, adsdk::ToString(r)));
  }

 private:
  std::vector<std::string>& out_;
};

class VideoAdsTest : public AdsTest {
 protected:
  // Asks for the placements in a fixed order and returns the names of those that can be shown now.
  std::vector<std::string> Ready() {
    std::vector<std::string> out;
    for (const char* p : {"Banner_Android", "Interstitial_Android", "Rewarded_Android"})
      if (VideoAds::IsReady(p)) out.emplace_back(p);
    return out;
  }
};

TEST_F(VideoAdsTest, PlacementsBecomeReadyAfterInitialising) {
  Recorder rec(events_);
  EXPECT_FALSE(VideoAds::IsReady());
  Advance(5);
  EXPECT_TRUE(Ready().empty());  // nothing loads before Initialize
  VideoAds::Initialize("1234567", true);
  EXPECT_TRUE(VideoAds::isInitialized());
  EXPECT_TRUE(VideoAds::testMode());
  // Half of the 1 s load time: nothing may be ready yet. The next half second completes it for all
  // three placements.
  Advance(0.5);
  EXPECT_TRUE(Ready().empty());
  Advance(0.5);
  EXPECT_EQ(Ready().size(), 3u);
  EXPECT_TRUE(VideoAds::IsReady());
  // Readiness can already be queried, but the callbacks are still queued; this delivers them.
  Advance(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"ready:Banner_Android", "ready:Interstitial_Android",
                                               "ready:Rewarded_Android"}));
}

struct WatchCase {
  const char* name;
  const char* placement;
  // Seconds between the show and the close. The two rewarded cases sit on either side of the
  // limit: 5 s counts as finished, 4.9 s as skipped.
  double watched;
  const char* finish;
};

class VideoShowTest : public VideoAdsTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(VideoShowTest, FinishedOnlyAfterTheWatchTime) {
  Recorder rec(events_);
  VideoAds::Initialize("1234567", true);
  // Load first, then deliver the ready events and drop them, so that the list compared below holds
  // just the start and the finish.
  Advance(1);
  Advance(0);
  events_.clear();
  const std::string placement = GetParam().placement;
  VideoAds::Show(placement);
  // Showing consumes the loaded ad at once, not when it closes.
  EXPECT_FALSE(VideoAds::IsReady(placement));
  ASSERT_NE(TestControls::shownAd(), nullptr);
  EXPECT_EQ(TestControls::shownAd()->network, adsdk::AdNetwork::B);
  Advance(GetParam().watched);
  TestControls::CloseShownAd();
  Advance(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"start:" + placement, GetParam().finish}));
  Advance(1);  // loads again after the close
  EXPECT_TRUE(VideoAds::IsReady(placement));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, VideoShowTest,
    ::testing::Values(WatchCase{"RewardedWatched", "Rewarded_Android", 5, "finish:Rewarded_Android:finished"},
                      WatchCase{"RewardedSkipped", "Rewarded_Android", 4.9, "finish:Rewarded_Android:skipped"},
                      WatchCase{"InterstitialWatched", "Interstitial_Android", 3,
                                "finish:Interstitial_Android:finished"}),
    [](const auto& test) { return std::string(test.param.name); });

// A refused show reports twice, first the error and then a finish with the result failed, so a
// caller waiting for the finish is not left hanging. The banner is not loaded yet either, but its
// message is about being a banner: that check comes before the one for readiness.
TEST_F(VideoAdsTest, RefusedShowsErrorThenFail) {
  Recorder rec(events_);
  VideoAds::Show("Rewarded_Android");  // not initialised
  VideoAds::Initialize("1234567", true);
  VideoAds::Show("Rewarded_Android");  // not ready yet
  VideoAds::Show("Nowhere");
  VideoAds::Show("Banner_Android");
  Advance(0);
  const std::vector<std::string> expected = {
      "error:Network B is not initialised",
      "finish:Rewarded_Android:failed",
      "error:Placement 'Rewarded_Android' is not ready",
      "finish:Rewarded_Android:failed",
      "error:No placement 'Nowhere'",
      "finish:Nowhere:failed",
      "error:Placement 'Banner_Android' is a banner",
      "finish:Banner_Android:failed",
  };
  EXPECT_EQ(events_, expected);
  EXPECT_EQ(TestControls::shownAd(), nullptr);
}

TEST_F(VideoAdsTest, CannotShowOverANetworkAAd) {
  Recorder rec(events_);
  VideoAds::Initialize("1234567", true);
  adsdk::InterstitialAd inter("inter-1");
  inter.Load(adsdk::AdRequest::Builder().Build());
  // Loads both the interstitial of network A and the placements of network B, so the refusal below
  // can't be blamed on a missing ad.
  Advance(1);
  inter.Show();
  events_.clear();
  VideoAds::Show("Interstitial_Android");
  Advance(0);
  // The ready events from the load were still queued when the list was cleared and arrive first,
  // hence the look at the last entry alone.
  EXPECT_EQ(events_.back(), "finish:Interstitial_Android:failed");
  // A refused show does not use up the loaded ad.
  EXPECT_TRUE(VideoAds::IsReady("Interstitial_Android"));
  EXPECT_EQ(TestControls::shownAd()->network, adsdk::AdNetwork::A);
}

TEST_F(VideoAdsTest, UnfilledPlacementRetriesAfterTheDelay) {
  auto config = CertainConfig();
  config.networkB.placements["Rewarded_Android"].settings.fillRate = 0;
  // The changed fill rate has to be in place before Initialize starts the first load.
  Reset(config);
  VideoAds::Initialize("1234567", true);
  // Counts log lines, one for each unfilled answer, so an attempt shows up when it is answered and
  // not when it starts.
  const auto attempts = [this] { return log_.CountContaining({"'Rewarded_Android' not filled"}); };
  Advance(1);
  EXPECT_EQ(attempts(), 1);
  EXPECT_FALSE(VideoAds::IsReady("Rewarded_Android"));
  EXPECT_TRUE(VideoAds::IsReady("Interstitial_Android"));
  Advance(10.9);  // retries 10 s after a failure; the answer takes its 1 s latency
  EXPECT_EQ(attempts(), 1);
  Advance(0.1);
  EXPECT_EQ(attempts(), 2);
  // One more full cycle: the second answer came at 12 s, the retry starts at 22 s and is answered
  // at 23 s.
  Advance(11);
  EXPECT_EQ(attempts(), 3);
}

TEST_F(VideoAdsTest, BannerShowsOnceItsPlacementIsReadyAndHides) {
  Recorder rec(events_);
  VideoAds::ShowBanner("Banner_Android");  // before Initialize: refused
  Advance(0);
  EXPECT_EQ(events_, std::vector<std::string>{"error:Cannot show banner 'Banner_Android'"});
  VideoAds::Initialize("1234567", true);
  // Asked for before it has loaded, the banner is remembered and appears by itself when the
  // placement becomes ready.
  VideoAds::ShowBanner("Banner_Android");
  EXPECT_FALSE(VideoAds::isBannerOnScreen());
  Advance(1);
  EXPECT_TRUE(VideoAds::isBannerOnScreen());
  VideoAds::HideBanner();
  EXPECT_FALSE(VideoAds::isBannerOnScreen());
  // A plain hide keeps the placement; passing true also forgets it.
  EXPECT_EQ(VideoAds::bannerPlacement(), "Banner_Android");
  VideoAds::HideBanner(true);
  EXPECT_EQ(VideoAds::bannerPlacement(), "");
}

TEST_F(VideoAdsTest, ListenerRemovesItselfWhenDestroyed) {
  auto rec = std::make_unique<Recorder>(events_);
  // Were the repeat stored, one removal could leave an entry pointing at the destroyed recorder.
  VideoAds::AddListener(*rec);  // a repeat is ignored
  VideoAds::Initialize("1234567", true);
  Advance(1);
  rec.reset();  // readiness was queued for it; it must not be called
  Advance(0);
  EXPECT_TRUE(events_.empty());
}

TEST_F(VideoAdsTest, InitialiseRefusesAnEmptyGameIdAndASecondCall) {
  Recorder rec(events_);
  VideoAds::Initialize("", true);
  EXPECT_FALSE(VideoAds::isInitialized());
  // The refused empty id must not count as a first call: this one still succeeds, and the next
  // leaves both its id and its test mode untouched.
  VideoAds::Initialize("1234567", false);
  VideoAds::Initialize("7654321", true);
  EXPECT_EQ(VideoAds::gameId(), "1234567");
  EXPECT_FALSE(VideoAds::testMode());
  Advance(0);
  EXPECT_EQ(events_.front(), "error:Game id is empty");
  EXPECT_EQ(log_.CountContaining({"initialised already"}), 1);
}

}  // namespace
}  // namespace adsdk_test
