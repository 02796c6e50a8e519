// The banner the simulated network shows is drawn: the strip sits where the network anchors the
// banner, at its size, names its unit, and goes when the banner leaves the screen.
#include "ads_world.h"
#include "engine/ui/text.h"
#include "game/ads/banner_ad_strip.h"
#include "game/ads/dravlin_ads_helper.h"
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_size.h"
#include "support/ui_objects.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

using adsdk::AdPosition;

// A 800 x 600 parent with its bottom-left corner at the origin, and a strip inside it.
struct Frame {
  explicit Frame(engine::World& world) {
    parent = &testing_support::MakeUiObject(world, "Screen", nullptr);
    auto& p = testing_support::RectOf(*parent);
    p.SetPivot({0, 0});
    p.SetSizeDelta({800, 600});
    strip = &testing_support::MakeUiObject(world, "Strip", parent);
  }
  // Bottom-left and top-right corners of the strip.
  [[nodiscard]] std::pair<glm::vec2, glm::vec2> Corners() const {
    const auto& c = testing_support::RectOf(*strip).GetWorldCorners();
    return {glm::vec2(c[0]), glm::vec2(c[2])};
  }
  engine::GameObject* parent;
  engine::GameObject* strip;
};

TEST(BannerAdStrip, SitsWhereTheNetworkAnchorsTheBanner) {
  AdsWorld w;
  Frame f(w.world());
  struct Case {
    AdPosition position;
    int width, height;
    glm::vec2 min, max;
  } cases[] = {
      {AdPosition::Top, adsdk::AdSize::kFullWidth, 50, {0, 550}, {800, 600}},
      {AdPosition::Bottom, adsdk::AdSize::kFullWidth, 50, {0, 0}, {800, 50}},
      {AdPosition::Top, 320, 50, {240, 550}, {560, 600}},
      {AdPosition::BottomLeft, 300, 250, {0, 0}, {300, 250}},
      {AdPosition::TopRight, 300, 250, {500, 350}, {800, 600}},
      {AdPosition::Center, 300, 250, {250, 175}, {550, 425}},
  };
  for (const Case& c : cases) {
    adsdk::BannerInfo b;
    b.widthDp = c.width;
    b.heightDp = c.height;
    b.position = static_cast<int>(c.position);
    // Each case starts from the last one's placement: nothing of it may stay behind.
    vesk::BannerAdStrip::Place(testing_support::RectOf(*f.strip), b);
    const auto [lo, hi] = f.Corners();
    EXPECT_EQ(lo, c.min) << adsdk::ToString(c.position) << " " << c.width;
    EXPECT_EQ(hi, c.max) << adsdk::ToString(c.position) << " " << c.width;
  }
}

TEST(BannerAdStrip, EachBannerOnScreenHasItsStripWhileItIsThere) {
  AdsWorld w;
  Frame f(w.world());
  engine::GameObject* second = &testing_support::MakeUiObject(w.world(), "Second", f.parent);
  auto& label = testing_support::MakeUiObject(w.world(), "Label", f.strip).AddComponent<engine::Text>();
  auto& strip = w.world().CreateGameObject("Banner Strips").AddComponent<vesk::BannerAdStrip>();
  strip.strips = {f.strip, second};
  w.Step();
  EXPECT_FALSE(f.strip->activeSelf()) << "no banner yet";
  EXPECT_FALSE(second->activeSelf());

  // The start-up loads banner 1 (top) and rectangle 1 (bottom-left); the rectangle is hidden
  // while the banner shows.
  w.StartAds();
  ASSERT_TRUE(AdsWorld::OnScreen(M::smartBannerAdUnitId1));
  const bool rectangleShown = AdsWorld::OnScreen(M::MediumRectAdUnitId1);
  EXPECT_TRUE(f.strip->activeSelf());
  const auto [lo, hi] = f.Corners();
  EXPECT_EQ(lo, glm::vec2(0, 550)) << "a full-width strip across the top";
  EXPECT_EQ(hi, glm::vec2(800, 600));
  EXPECT_NE(label.text().find(M::smartBannerAdUnitId1), std::string::npos) << label.text();
  EXPECT_NE(label.text().find("Test Ad"), std::string::npos) << label.text();
  EXPECT_EQ(second->activeSelf(), rectangleShown);

  // The rectangle in the banner's place: the first strip moves to the bottom-left corner.
  vesk::DravlinAdsHelper::HideSmartBanner1();
  vesk::DravlinAdsHelper::ShowRectBanner1();
  w.Step();
  ASSERT_FALSE(AdsWorld::OnScreen(M::smartBannerAdUnitId1));
  ASSERT_TRUE(AdsWorld::OnScreen(M::MediumRectAdUnitId1));
  EXPECT_TRUE(f.strip->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(f.Corners().first, glm::vec2(0, 0));
  EXPECT_EQ(f.Corners().second, glm::vec2(300, 250));
  EXPECT_NE(label.text().find(M::MediumRectAdUnitId1), std::string::npos) << label.text();

  vesk::DravlinAdsHelper::HideMediumRectAd1();
  w.Step();
  EXPECT_FALSE(f.strip->activeSelf()) << "hidden with the last banner";
}

}  // namespace
}  // namespace ads_test
