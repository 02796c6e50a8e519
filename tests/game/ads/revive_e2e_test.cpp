// The ad layer on a whole engine world, headless: the shipped network settings with their seeded
// fill rates, a scene holding the wrapper, the manager and a revive panel, driven by a tap.
#include "ads_world.h"
#include "engine/core/type_builder.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_script.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/cp_buttonclick.h"
#include "game/ads/rewarded_video_request.h"
#include "kits/adsdk/video_ads.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

// Stands in for the revive panel's WatchVideoFunction: counts the revives it is asked for.
class ReviveHook : public engine::Behaviour {
  VESK_TYPE(ReviveHook, engine::Behaviour)
  void Revive() { ++revives; }
  int revives = 0;
};

class ReviveWorld {
 public:
  static constexpr double kFrame = 1.0 / 30.0;

  explicit ReviveWorld(adsdk::AdsConfig config) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameAdsTypes();
    engine::Register<ReviveHook>().Method("Revive", &ReviveHook::Revive);
    adsdk::TestControls::Reset(std::move(config));
    vesk::AdsPlugin::ClearCaches();
    ShippedSettings();
    engine::LoadErrors errors;
    scenes_ = &engine::EngineRuntime::Install(world, {VESK_SOURCE_DIR "/tests/game/ads/assets", {}, &store_}, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  }
  ~ReviveWorld() {
    vesk::AdsPlugin::ClearCaches();
    adsdk::TestControls::Reset(CertainConfig());
  }

  [[nodiscard]] bool Open() {
    engine::LoadErrors errors;
    const bool ok = scenes_->LoadSceneNow(0, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    return ok;
  }
  void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Step(kFrame);
  }

  testing_support::LogCapture log;  // first: outlives the world's last lines
  engine::World world;

 private:
  engine::SettingsStore store_ = engine::SettingsStore::InMemory();
  engine::SceneManager* scenes_ = nullptr;
};

adsdk::AdsConfig ShippedNetworks() {
  std::string error;
  auto config = adsdk::AdsConfig::FromFile(adsdk::AdsConfig::DefaultFile(), error);
  EXPECT_TRUE(config) << error;
  return config ? *config : adsdk::AdsConfig{};
}

TEST(ReviveEndToEnd, TheWatchVideoControlRevivesThroughTheRewardedChain) {
  // The shipped networks, and the same with the chain's first steps left empty.
  const struct {
    const char* name;
    int unfilledUnits;  // network-A rewarded units 1.. that never fill
  } cases[] = {{"shipped", 0}, {"unit 1 unfilled", 1}, {"network A unfilled", 3}};
  const std::vector<const std::string*> rewarded = {&M::rewardedAdUnitId1, &M::rewardedAdUnitId2,
                                                    &M::rewardedAdUnitId3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedSettings();
    adsdk::AdsConfig networks = ShippedNetworks();
    for (int i = 0; i < c.unfilledUnits; ++i) Unfilled(networks, *rewarded[i], adsdk::AdFormat::Rewarded);
    ReviveWorld w(networks);
    ASSERT_TRUE(w.Open());

    // Creating the manager requested every unit the game uses, each once.
    const std::vector<const std::string*> units = {&M::smartBannerAdUnitId1, &M::MediumRectAdUnitId1,
                                                   &M::rewardedAdUnitId1,    &M::rewardedAdUnitId2,
                                                   &M::rewardedAdUnitId3,    &M::Interstial_ad1,
                                                   &M::Interstial_ad2,       &M::Interstial_ad3};
    ASSERT_EQ(adsdk::TestControls::requests().size(), units.size());
    for (const std::string* unit : units) EXPECT_EQ(AdsWorld::Requests(*unit), 1) << *unit;

    // Every load answers within the shipped latencies; with the shipped seed every one is filled.
    w.StepSeconds(4);
    EXPECT_EQ(w.log.CountContaining({"Dravlin: Handle", "Loaded event received"}),
              static_cast<int>(units.size()) - c.unfilledUnits)
        << "seed " << networks.seed;
    EXPECT_EQ(w.log.CountContaining({"Dravlin: Handle", "FailedTo"}), c.unfilledUnits);
    const bool networkB = c.unfilledUnits == 3;
    const std::string expected = networkB ? M::rewardedPlacementId : *rewarded[c.unfilledUnits];
    if (networkB) {
      ASSERT_TRUE(adsdk::VideoAds::IsReady(M::rewardedPlacementId));
    }

    // The player taps the watch-video control: the chain shows the first ready video.
    auto* player = w.world.Find("/Player")->GetComponent<ReviveHook>();
    const engine::ClickResult tap = engine::UiScript(w.world).Click("/Canvas/RevivePanel/WatchVideo");
    ASSERT_TRUE(tap) << tap.message;
    w.StepSeconds(ReviveWorld::kFrame);
    const adsdk::ShownAd* shown = vesk::AdOverlay::ShownAd();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->network, networkB ? adsdk::AdNetwork::B : adsdk::AdNetwork::A);
    EXPECT_EQ(shown->format, adsdk::AdFormat::Rewarded);
    EXPECT_EQ(shown->unit, expected);
    EXPECT_EQ(player->revives, 0) << "nothing is granted before the video is watched";

    // Watched past its reward, then closed by the overlay's close control.
    w.StepSeconds(shown->watchTime + 0.5);
    ASSERT_TRUE(vesk::AdOverlay::Close());
    w.StepSeconds(0.2);
    EXPECT_EQ(player->revives, 1);
    EXPECT_FALSE(w.world.Find("/Canvas/RevivePanel")) << "the reward also hid the panel";
    if (networkB) {
      EXPECT_FALSE(adsdk::VideoAds::IsReady(expected));
    } else {
      EXPECT_EQ(AdsWorld::Requests(expected), 2) << "the closed video is loaded again";
    }
    w.StepSeconds(4);
    EXPECT_EQ(player->revives, 1) << "once";
    if (networkB) {
      EXPECT_TRUE(adsdk::VideoAds::IsReady(expected)) << "the closed placement is loaded again";
    } else {
      EXPECT_TRUE(vesk::AdsPlugin::Instance()->IsRewardedAdAvailable(expected)) << "the closed video is loaded again";
    }
    EXPECT_TRUE(w.log.errors().empty()) << w.log.errors().front();
  }
}

TEST(ReviveEndToEnd, AVideoClosedEarlyRevivesNobody) {
  ReviveWorld w(ShippedNetworks());
  ASSERT_TRUE(w.Open());
  w.StepSeconds(4);
  int overlayChanges = 0;
  // Unsubscribed however the test ends: the simulator outlives it.
  struct Listening {
    adsdk::AdEvent<>::Token token;
    ~Listening() { vesk::AdOverlay::Changed().Unsubscribe(token); }
  } listening{vesk::AdOverlay::Changed().Subscribe([&] { ++overlayChanges; })};
  const engine::ClickResult tap = engine::UiScript(w.world).Click("/Canvas/RevivePanel/WatchVideo");
  ASSERT_TRUE(tap) << tap.message;
  w.StepSeconds(3);
  EXPECT_EQ(overlayChanges, 1) << "an overlay hears that the video covers the screen";
  ASSERT_TRUE(vesk::AdOverlay::Close()) << "closeable at once";
  EXPECT_FALSE(vesk::AdOverlay::Close()) << "and only once";
  w.StepSeconds(1);
  EXPECT_EQ(overlayChanges, 2);
  EXPECT_EQ(vesk::AdOverlay::ShownAd(), nullptr);
  EXPECT_EQ(w.world.Find("/Player")->GetComponent<ReviveHook>()->revives, 0);
  EXPECT_TRUE(w.world.Find("/Canvas/RevivePanel")) << "the panel stays for another try";
}

TEST(ReviveEndToEnd, TheAdTestScenesAreNotInTheBuildList) {
  ReviveWorld w(ShippedNetworks());
  ASSERT_TRUE(w.Open());
  vesk::CustomAdmanager::Registered()->LoadNextScene();
  vesk::CustomAdmanager::Registered()->LoadPrviousScene();
  EXPECT_EQ(w.log.CountContaining({"no scene named", vesk::AdLayerSettings::adTestNextScene.c_str()}), 1);
  EXPECT_EQ(w.log.CountContaining({"no scene named", vesk::AdLayerSettings::adTestPreviousScene.c_str()}), 1);
  w.StepSeconds(0.5);
  EXPECT_TRUE(w.world.Find("/Canvas/RevivePanel")) << "the game's scene stays";
}


// Scenes reach the ad layer by name: fields are written and bindings of every argument kind
// (none, text, an anchor by name) call the wrapper, the manager and the scene components.
TEST(ReviveEndToEnd, SceneBindingsReachTheAdLayerByName) {
  ReviveWorld w(CertainConfig());
  engine::LoadErrors errors;
  engine::Scene* scene = engine::SceneLoader::LoadText(w.world, R"(
objects:
  - name: Ads
    components: [{type: AdsPlugin, bannerShouldHide: false}]
  - name: AdManager
    components: [{type: CustomAdmanager}]
  - name: Bindings
    components:
      - type: CpButtonclick
        URL_Link: https://example.com/vesk/sequel
      - type: interstitialAd_Show
      - type: RewardedVideoRequest
        onRewardEarned:
          - {target: /Ads, call: AdsPlugin.destroyBannerAd, arg: na-app-pub-1000000000000001/2000000001}
          - {target: /Ads, call: AdsPlugin.requestRectangleAd, arg: TopRight}
          - {target: /Ads, call: AdsPlugin.destroyBannerAd}
          - {target: /Ads, call: AdsPlugin.requestBannerAd}
          - {target: /AdManager, call: CustomAdmanager.ShowRectBanner}
          - {target: ., call: interstitialAd_Show.TrackEvent_caller, arg: "Level 1 Started"}
          - {target: ., call: interstitialAd_Show.showRewardedVideo}
)",
                                                       "bindings.scene.yaml", errors);
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  ASSERT_NE(scene, nullptr);
  w.StepSeconds(2);
  engine::GameObject* bindings = w.world.Find("/Bindings");
  EXPECT_EQ(bindings->GetComponent<vesk::CpButtonclick>()->URL_Link, "https://example.com/vesk/sequel");

  const std::size_t before = adsdk::TestControls::requests().size();
  bindings->GetComponent<vesk::RewardedVideoRequest>()->onRewardEarned.Invoke();
  // Rectangle 1 (the main rectangle) destroyed and requested again at the top-right anchor; the
  // main banner destroyed and requested again; then the rectangle shown and a video asked for.
  const adsdk::BannerView* rect = vesk::AdsPlugin::CachedBanner(M::MediumRectAdUnitId);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->position(), adsdk::AdPosition::TopRight);
  EXPECT_EQ(adsdk::TestControls::requests().size(), before + 2);
  EXPECT_EQ(AdsWorld::ShownUnit(), M::rewardedAdUnitId1);
  EXPECT_TRUE(w.log.errors().empty()) << w.log.errors().front();
}

}  // namespace
}  // namespace ads_test
