/*
 * Follows a banner from creation through loading, hiding, clicking and destruction on a simulated
 * clock. Load only starts a request; Advance moves time and delivers the events, which Record's
 * listeners write into the fixture's shared list in order. Being visible is a wish, while being on
 * screen also needs a loaded ad, so the tests check the two apart.
 */
#include "ads_fixture.h"
#include "kits/adsdk/banner_view.h"

namespace adsdk_test {
namespace {

using adsdk::AdPosition;
using adsdk::AdRequest;
using adsdk::AdSize;
using adsdk::BannerView;
using adsdk::TestControls;

class BannerViewTest : public AdsTest {
 protected:
  // The listeners hold the fixture, which outlives the banners local to a test. Call this before
  // Load or Advance, or earlier events are missing from the list.
  void Record(BannerView& b) {
    b.OnAdLoaded().Subscribe([this] { events_.push_back("loaded"); });
    b.OnAdFailedToLoad().Subscribe([this](const std::string& m) { events_.push_back("failedToLoad:" + m); });
    b.OnAdOpening().Subscribe([this] { events_.push_back("opening"); });
    b.OnAdClosed().Subscribe([this] { events_.push_back("closed"); });
    b.OnAdLeavingApplication().Subscribe([this] { events_.push_back("left"); });
  }
};

TEST_F(BannerViewTest, NewViewAppearsOnceLoadedAndHidesAndShows) {
  BannerView banner("banner-1", AdSize::SmartBanner(), AdPosition::Top);
  Record(banner);
  // A new view wants to be seen but has nothing to show until its load fills.
  EXPECT_TRUE(banner.isVisible());
  EXPECT_FALSE(banner.isOnScreen());
  banner.Load(AdRequest::Builder().Build());
  Advance(1);
  EXPECT_TRUE(banner.isOnScreen());
  banner.Hide();
  EXPECT_FALSE(banner.isOnScreen());
  EXPECT_TRUE(banner.isLoaded());
  banner.Show();
  EXPECT_TRUE(banner.isOnScreen());
  // Hide and Show raise no events of their own.
  EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
}

TEST_F(BannerViewTest, HiddenBeforeLoadingStaysHidden) {
  BannerView rect("rect-1", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  // The wish to stay hidden is kept through the load, so a filled banner does not pop up.
  rect.Hide();
  rect.Load(AdRequest::Builder().Build());
  Advance(1);
  EXPECT_TRUE(rect.isLoaded());
  EXPECT_FALSE(rect.isOnScreen());
}

TEST_F(BannerViewTest, FillFailureReportsTheMessage) {
  auto config = CertainConfig();
  config.networkA.banner.fillRate = 0;
  // The changed settings must be in force before the load starts; with a fill rate of 0 the
  // request is certain to fail.
  Reset(config);
  BannerView banner("banner-1", AdSize::Banner(), AdPosition::Bottom);
  Record(banner);
  banner.Load(AdRequest::Builder().Build());
  Advance(1);
  EXPECT_FALSE(banner.isOnScreen());
  EXPECT_EQ(events_, std::vector<std::string>{"failedToLoad:No fill"});
}

TEST_F(BannerViewTest, ClickOpensLeavesAndComesBack) {
  BannerView banner("banner-1", AdSize::Banner(), AdPosition::Top);
  Record(banner);
  EXPECT_FALSE(TestControls::ClickBanner("banner-1"));  // not loaded yet
  banner.Load(AdRequest::Builder().Build());
  Advance(1);
  EXPECT_TRUE(TestControls::ClickBanner("banner-1"));
  // Advancing by zero delivers what is queued without moving the clock. One click yields opening,
  // left and closed, with no separate call to close.
  Advance(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
}

TEST_F(BannerViewTest, DestroyTakesItOffTheScreenForGood) {
  BannerView banner("banner-1", AdSize::Banner(), AdPosition::Top);
  Record(banner);
  banner.Load(AdRequest::Builder().Build());
  // The load is still pending here, so its result must be dropped without an event.
  banner.Destroy();
  Advance(1);
  EXPECT_TRUE(events_.empty());
  // Destroying is final: a later Load and Show on the same object bring nothing back.
  banner.Load(AdRequest::Builder().Build());
  banner.Show();
  Advance(1);
  EXPECT_FALSE(banner.isOnScreen());
  // The object is still in scope, yet the simulator no longer lists it.
  EXPECT_TRUE(adsdk::AdSimulator::Instance().banners().empty());
}

TEST_F(BannerViewTest, DrawersSeeLiveBannersWithSizeAndPosition) {
  BannerView top("banner-1", AdSize::SmartBanner(), AdPosition::Top);
  BannerView rect("rect-1", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  top.Load(AdRequest::Builder().Build());
  Advance(1);
  // The second banner was never loaded. It is listed all the same, with onScreen false, so a
  // drawer has to check that flag.
  const auto list = adsdk::AdSimulator::Instance().banners();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].unitId, "banner-1");
  EXPECT_EQ(list[0].widthDp, AdSize::kFullWidth);
  EXPECT_TRUE(list[0].onScreen);
  EXPECT_EQ(list[1].position, static_cast<int>(AdPosition::BottomLeft));
  EXPECT_EQ(list[1].heightDp, 250);
  EXPECT_FALSE(list[1].onScreen);
}

TEST(AdSizeTest, SizesInDp) {
  struct Case {
    AdSize size;
    int width;
    int height;
    AdSize::Kind kind;
  };
  // The adaptive rows keep the width they are given while the height varies from 50 to 90.
  // kFullWidth passes through as a marker and gets a height of 50. The last row shows sizes below
  // 1 raised to 1 by 1.
  const Case cases[] = {
      {AdSize::Banner(), 320, 50, AdSize::Kind::Fixed},
      {AdSize::MediumRectangle(), 300, 250, AdSize::Kind::Fixed},
      {AdSize::SmartBanner(), AdSize::kFullWidth, 50, AdSize::Kind::SmartBanner},
      {AdSize::LandscapeAnchoredAdaptive(1280), 1280, 80, AdSize::Kind::AnchoredAdaptive},
      {AdSize::LandscapeAnchoredAdaptive(320), 320, 50, AdSize::Kind::AnchoredAdaptive},
      {AdSize::PortraitAnchoredAdaptive(2000), 2000, 90, AdSize::Kind::AnchoredAdaptive},
      {AdSize::LandscapeAnchoredAdaptive(AdSize::kFullWidth), AdSize::kFullWidth, 50, AdSize::Kind::AnchoredAdaptive},
      {AdSize(0, -3), 1, 1, AdSize::Kind::Fixed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.ToString());
    EXPECT_EQ(c.size.width(), c.width);
    EXPECT_EQ(c.size.height(), c.height);
    EXPECT_EQ(c.size.kind(), c.kind);
  }
}

}  // namespace
}  // namespace adsdk_test
