#include "ads_fixture.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"
#include "kits/adsdk/ad_simulator.h"
#include "kits/adsdk/ads_system.h"
#include "kits/adsdk/rewarded_ad.h"
#include "support/test_world.h"

#include <functional>
#include <memory>

namespace adsdk_test {
namespace {

using adsdk::AdRequest;
using adsdk::RewardedAd;
using adsdk::TestControls;

// Notes the frame of each ad event and whether its own update of that frame has run yet.
class AdWatcher : public engine::Behaviour {
  VESK_TYPE(AdWatcher, engine::Behaviour)
 public:
  void OnUpdate() override { updatedFrame = engine::Time::frameCount(); }
  std::int64_t updatedFrame = 0;
  std::vector<std::string> seen;
  void Note(const std::string& what) {
    seen.push_back(what + "@" + std::to_string(engine::Time::frameCount()) +
                   (updatedFrame == engine::Time::frameCount() ? " after update" : " before update"));
  }
};

class AdsSystemTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::Register<AdWatcher>();
  }
};

TEST_F(AdsSystemTest, EventsArriveAtTheStartOfAFrameOnRealTime) {
  testing_support::TestWorld w(0.25);
  auto* watcher = &w.Make("Ads").AddComponent<AdWatcher>();
  engine::Time::SetTimeScale(0);  // a paused game still receives its ads
  RewardedAd ad("rewarded-1");
  ad.OnAdLoaded().Subscribe([&] { watcher->Note("loaded"); });
  ad.OnUserEarnedReward().Subscribe([&](const adsdk::Reward&) { watcher->Note("reward"); });
  ad.OnAdClosed().Subscribe([&] { watcher->Note("closed"); });
  ad.Load(AdRequest::Builder().Build());
  ASSERT_NE(w->GetSystem<adsdk::AdsSystem>(), nullptr);  // put in by the first event
  w.Step(4);  // 1 s of real time
  ASSERT_TRUE(ad.isLoaded());
  ad.Show();
  w.Step(20);  // the 5 s watch time
  TestControls::CloseShownAd();
  w.Step(1);
  EXPECT_EQ(watcher->seen,
            (std::vector<std::string>{"loaded@4 before update", "reward@24 before update", "closed@25 before update"}));
}

// The way the game pays for a video: note the reward, pay on the close, load the unit again.
TEST_F(AdsSystemTest, PayOnCloseOnlyAfterAReward) {
  testing_support::TestWorld w(0.5);
  auto ad = std::make_unique<RewardedAd>("rewarded-1");
  bool earned = false;
  int paid = 0;
  std::function<void()> wire = [&] {
    ad->OnUserEarnedReward().Subscribe([&](const adsdk::Reward&) { earned = true; });
    ad->OnAdClosed().Subscribe([&] {
      if (earned) ++paid;
      earned = false;
      ad = std::make_unique<RewardedAd>("rewarded-1");  // reload by replacing the spent ad
      wire();
      ad->Load(AdRequest::Builder().Build());
    });
  };
  wire();
  ad->Load(AdRequest::Builder().Build());
  struct Show {
    int framesWatched;
    int paidAfter;
  };
  for (const Show& show : {Show{10, 1}, Show{4, 1}, Show{12, 2}}) {  // 5 s, 2 s, 6 s of a 5 s video
    w.Step(2);  // loaded again
    ASSERT_TRUE(ad->isLoaded());
    ad->Show();
    w.Step(show.framesWatched);
    ASSERT_TRUE(TestControls::CloseShownAd());
    w.Step(1);
    EXPECT_EQ(paid, show.paidAfter);
  }
  EXPECT_EQ(TestControls::requests().size(), 4u);
}

TEST_F(AdsSystemTest, InstallIsIdempotent) {
  testing_support::TestWorld w;
  auto& first = adsdk::AdsSystem::Install(w.world());
  EXPECT_EQ(&adsdk::AdsSystem::Install(w.world()), &first);
}

TEST_F(AdsSystemTest, ConfigLoadFailureKeepsTheSettings) {
  auto& sim = adsdk::AdSimulator::Instance();
  EXPECT_FALSE(sim.LoadConfig("/nonexistent/ads.yaml"));
  EXPECT_EQ(sim.config().seed, 42u);
  EXPECT_EQ(log_.CountContaining({"cannot be read", "settings unchanged"}), 1);
  EXPECT_TRUE(sim.LoadConfig(adsdk::AdsConfig::DefaultFile()));
  EXPECT_EQ(sim.config().networkB.placements.size(), 3u);
}

TEST_F(AdsSystemTest, ShownAdChangesAreAnnouncedBetweenFrames) {
  int changes = 0;
  adsdk::AdSimulator::Instance().shownAdChanged.Subscribe([&] { ++changes; });
  RewardedAd ad("rewarded-1");
  ad.Load(AdRequest::Builder().Build());
  Advance(1);
  ad.Show();
  EXPECT_EQ(changes, 0);
  Advance(0);
  EXPECT_EQ(changes, 1);
  TestControls::CloseShownAd();
  Advance(0);
  EXPECT_EQ(changes, 2);
  adsdk::AdSimulator::Instance().shownAdChanged.Clear();
}

}  // namespace
}  // namespace adsdk_test
