// The full-screen ad as a person meets it: a cover over everything with a close button that a
// tap on the screen presses.
#include "ads_fixture.h"
#include "engine/app/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_script.h"
#include "engine/ui/ui_system.h"
#include "kits/adsdk/ad_request.h"
#include "kits/adsdk/ad_simulator.h"
#include "kits/adsdk/interstitial_ad.h"
#include "kits/adsdk/shown_ad_overlay.h"
#include "support/test_world.h"

namespace {

using ShownAdOverlayTest = adsdk_test::AdsTest;

TEST_F(ShownAdOverlayTest, TheCoverFollowsTheAdAndItsCloseButtonClosesIt) {
  engine::RegisterUiTypes();
  engine::Screen::ResetState();
  // The argument is the length of one step in seconds, so every Step count below is a multiple of
  // 0.25 s.
  testing_support::TestWorld w(0.25);
  engine::UiSystem::Install(w.world());
  auto& overlay = w.Make("Ad Overlay").AddComponent<adsdk::ShownAdOverlay>();
  adsdk::InterstitialAd ad("interstitial-1");
  bool closed = false;
  ad.OnAdClosed().Subscribe([&] { closed = true; });
  ad.Load(adsdk::AdRequest::Builder().Build());
  // Five steps make 1.25 s for the load to finish; the cover must stay absent through it, since a
  // loaded ad is not yet a shown one.
  w.Step(5);
  EXPECT_EQ(overlay.cover(), nullptr) << "nothing covers the screen before the show";
  ASSERT_TRUE(ad.isLoaded());
  ad.Show();
  w.Step(1);
  ASSERT_NE(overlay.cover(), nullptr);
  const auto* canvas = overlay.cover()->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), adsdk::ShownAdOverlay::kSortingOrder);

  engine::UiScript ui(w.world());
  // The click goes by object path, so the names "Shown Ad" and "Close" are part of what this test
  // pins down.
  ASSERT_TRUE(ui.Click("/Shown Ad/Close"));
  w.Step(2);
  EXPECT_EQ(adsdk::AdSimulator::Instance().shownAd(), nullptr) << "the tap closed the ad";
  EXPECT_TRUE(closed) << "its owner heard of it";
  // The cover gets one more step to go, as it follows the state of the ad and is not removed by
  // the tap itself.
  w.Step(1);
  EXPECT_EQ(overlay.cover(), nullptr) << "and the cover went with it";
  EXPECT_EQ(w->Find("/Shown Ad"), nullptr);
}

}  // namespace
