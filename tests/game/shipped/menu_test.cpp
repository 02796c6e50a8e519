// The shipped menu, driven only by taps as a person would: the level panels, the settings, the
// watch-video unlock, and the way from the menu to the gameplay scene's load.
#include "engine/app/analytics_recorder.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/mediation_settings.h"
#include "kits/adsdk/ad_simulator.h"
#include "game/core/vesk_scene_manager.h"
#include "game/core/world_lookup.h"
#include "game/levels/vesk_level_ui.h"
#include "kits/adsdk/test_controls.h"
#include "shipped_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shipped_test {
namespace {

struct Panel {
  const char* path;
  int first;  // level index of its first button
  int count;
};
constexpr Panel kPanels[] = {{"/Canvas/BabyLevels", 0, 7}, {"/Canvas/GhostLevels", 7, 19}, {"/Canvas/NightMareLevels", 26, 14}};

std::string LevelPath(const Panel& p, int index) {
  return std::string(p.path) + "/Grid/Slot" + std::to_string(index + 1) + "/Level";
}

bool Pressable(const ShippedWorld& w, const std::string& level) {
  const engine::GameObject* o = w.Find(level);
  return o && o->activeInHierarchy() && o->GetComponent<engine::Button>()->interactable() &&
         !o->FindChild("Lock")->activeSelf();
}

// The screen rectangle of a widget: min and max corners in pixels.
std::pair<glm::vec2, glm::vec2> ScreenRect(const engine::GameObject& o) {
  const auto& c = static_cast<const engine::RectTransform&>(o.transform()).GetWorldCorners();
  glm::vec2 lo(c[0]), hi(c[0]);
  for (const auto& v : c) lo = glm::min(lo, glm::vec2(v)), hi = glm::max(hi, glm::vec2(v));
  return {lo, hi};
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<ShippedWorld>(store);
    ASSERT_TRUE(w->failure.empty()) << w->failure;
    ASSERT_TRUE(w->Open(0)) << w->failure;
  }
  void OpenPanel(const Panel& p) { w->FindAny(p.path)->SetActive(true), w->Step(); }

  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::unique_ptr<ShippedWorld> w;
};

// Each panel lays its buttons out in rows of seven inside the screen, none over another, each
// numbered and standing for its own level; the first of each group is open, the rest locked.
TEST_F(MenuTest, LevelPanelsShowTheirLevels) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.path);
    OpenPanel(p);
    std::vector<std::pair<glm::vec2, glm::vec2>> rects;
    for (int i = p.first; i < p.first + p.count; ++i) {
      SCOPED_TRACE(i);
      const std::string path = LevelPath(p, i);
      engine::GameObject* level = w->Find(path);
      ASSERT_NE(level, nullptr);
      EXPECT_EQ(level->GetComponent<vesk::VeskLevelUI>()->levelDataIndex, i);
      EXPECT_EQ(level->FindChild("Number")->GetComponent<engine::Text>()->text(), std::to_string(i + 1));
      EXPECT_EQ(Pressable(*w, path), i == p.first);
      EXPECT_EQ(level->FindChild("Lock")->activeSelf(), i != p.first);
      auto r = ScreenRect(*level);
      const auto cell = ScreenRect(*level->parent());
      EXPECT_NEAR(glm::distance(r.first, cell.first) + glm::distance(r.second, cell.second), 0.f, 0.5f)
          << "the button fills its cell";
      EXPECT_GE(r.first.x, 0);
      EXPECT_GE(r.first.y, 0);
      EXPECT_LE(r.second.x, 1280);
      EXPECT_LE(r.second.y, 720);
      EXPECT_GT(r.second.x - r.first.x, 60) << "a finger's width";
      for (const auto& o : rects)
        EXPECT_TRUE(r.second.x <= o.first.x + 0.5f || o.second.x <= r.first.x + 0.5f || r.second.y <= o.first.y + 0.5f ||
                    o.second.y <= r.first.y + 0.5f)
            << "overlaps an earlier button";
      rects.push_back(r);
    }
    // Rows of seven: the eighth button starts the second row under the first.
    if (p.count > 7) {
      EXPECT_FLOAT_EQ(rects[7].first.x, rects[0].first.x);
      EXPECT_LT(rects[7].second.y, rects[0].first.y);
    }
    w->FindAny(p.path)->SetActive(false);
  }
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}

// A locked level's watch-video button plays a rewarded video; once it has paid, the level is
// open, and stays open after a restart of the program.
TEST_F(MenuTest, WatchVideoUnlocksALevel) {
  const Panel& baby = kPanels[0];
  OpenPanel(baby);
  w->StepSeconds(5);  // the shipped networks have loaded the videos by now
  const std::string second = LevelPath(baby, 1);
  ASSERT_FALSE(Pressable(*w, second));
  ASSERT_TRUE(w->Tap(second + "/Lock/WatchVideo")) << w->failure;
  const adsdk::ShownAd* shown = vesk::AdOverlay::ShownAd();
  ASSERT_NE(shown, nullptr) << "a video covers the screen";
  EXPECT_FALSE(Pressable(*w, second)) << "nothing before the video has paid";
  w->StepSeconds(shown->watchTime + 0.5);
  ASSERT_TRUE(vesk::AdOverlay::Close());
  w->Step(2);
  EXPECT_TRUE(Pressable(*w, second));
  EXPECT_FALSE(Pressable(*w, LevelPath(baby, 2))) << "only that level";
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();

  w.reset();
  w = std::make_unique<ShippedWorld>(store);
  ASSERT_TRUE(w->Open(0)) << w->failure;
  OpenPanel(baby);
  EXPECT_TRUE(Pressable(*w, second)) << "kept on the device";
}

// The settings panel opens over the menu, shows and changes the settings, and saving applies
// and keeps them.
TEST_F(MenuTest, SettingsAreShownChangedAndKept) {
  ASSERT_TRUE(w->Tap("/Canvas/SettingsButton")) << w->failure;
  ASSERT_TRUE(w->Find("/Canvas/Settings/Panel")) << "the panel is up";
  const std::string panel = "/Canvas/Settings/Panel/";
  EXPECT_TRUE(w->Find(panel + "Sound")->GetComponent<engine::Toggle>()->isOn());
  EXPECT_TRUE(w->FindAny(panel + "GraphicsLevels/High")->activeSelf());
  EXPECT_FALSE(w->FindAny(panel + "GraphicsLevels/Low")->activeSelf());
  EXPECT_FLOAT_EQ(w->Find(panel + "Sensitivity")->GetComponent<engine::Slider>()->value(), 5.f) << "half way";
  // Each control's parts lie on the control: the check on its box, the labels on their arrows.
  for (const char* part : {"Sound/Check", "Shadows/Check", "GraphicsDown/Label", "GraphicsUp/Label", "ControlsUp/Label",
                           "Save/Label", "Sensitivity/Fill"}) {
    const std::string path = panel + part;
    const auto inner = ScreenRect(*w->Find(path)), outer = ScreenRect(*w->Find(path)->parent());
    EXPECT_TRUE(inner.first.x >= outer.first.x - 0.5f && inner.first.y >= outer.first.y - 0.5f &&
                inner.second.x <= outer.second.x + 0.5f && inner.second.y <= outer.second.y + 0.5f)
        << path << " lies outside its control";
  }
  ASSERT_TRUE(w->Tap(panel + "Shadows")) << w->failure;
  ASSERT_TRUE(w->Tap(panel + "GraphicsUp")) << w->failure;  // 2 wraps to 0
  EXPECT_TRUE(w->FindAny(panel + "GraphicsLevels/Low")->activeSelf());
  ASSERT_TRUE(w->Tap(panel + "ControlsDown")) << w->failure;  // 0 wraps to 2
  EXPECT_TRUE(w->FindAny(panel + "ControlsLevels/Tilt")->activeSelf());
  ASSERT_TRUE(w->Tap(panel + "Save")) << w->failure;
  EXPECT_FALSE(w->Find("/Canvas/Settings/Panel")) << "saving closes the panel";
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::Disable);
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();

  w.reset();
  engine::QualitySettings::ResetState();
  w = std::make_unique<ShippedWorld>(store);
  ASSERT_TRUE(w->Open(0)) << w->failure;
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0) << "applied as the menu opens";
  ASSERT_TRUE(w->Tap("/Canvas/SettingsButton")) << w->failure;
  EXPECT_FALSE(w->Find(panel + "Shadows")->GetComponent<engine::Toggle>()->isOn());
  EXPECT_TRUE(w->FindAny(panel + "ControlsLevels/Tilt")->activeSelf());
}


// The way into a level, as a new player takes it: the picker opens on Baby; choosing Ghost marks
// it, shows its description and keeps it; confirming opens the Ghost panel; back, Baby, confirm,
// level 1: the loading screen comes up and its bar runs to the end while the gameplay scene
// loads, and the kit's player comes along.
TEST_F(MenuTest, FromTheMenuToLevelOne) {
  engine::AnalyticsRecorder analytics;
  auto marked = [&](int d) { return w->FindAny("/Canvas/Modes/Difficulty" + std::to_string(d) + "/Selected")->activeSelf(); };
  auto described = [&](int d) { return w->FindAny("/Canvas/Modes/Description" + std::to_string(d))->activeSelf(); };
  EXPECT_TRUE(marked(0) && described(0)) << "a fresh install starts on Baby";
  EXPECT_FALSE(marked(2) || described(2) || marked(4) || described(4));
  ASSERT_NE(w->world.FindWithTag("Player"), nullptr) << "the kit started with the menu";

  ASSERT_TRUE(w->Tap("/Canvas/Modes/Difficulty2")) << w->failure;
  EXPECT_TRUE(marked(2) && described(2));
  EXPECT_FALSE(marked(0) || described(0));
  EXPECT_EQ(store.GetInt("difficultyLevel"), 2);
  EXPECT_FALSE(w->Find(kPanels[1].path));
  ASSERT_TRUE(w->Tap("/Canvas/Modes/Play")) << w->failure;
  EXPECT_TRUE(w->Find(kPanels[1].path)) << "the Ghost panel";
  EXPECT_TRUE(Pressable(*w, LevelPath(kPanels[1], 7)));
  ASSERT_TRUE(w->Tap(std::string(kPanels[1].path) + "/Back")) << w->failure;
  EXPECT_FALSE(w->Find(kPanels[1].path));

  ASSERT_TRUE(w->Tap("/Canvas/Modes/Difficulty0")) << w->failure;
  ASSERT_TRUE(w->Tap("/Canvas/Modes/Play")) << w->failure;
  ASSERT_TRUE(w->Find(kPanels[0].path)) << "the Baby panel";
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Ghost Mode Selected!", "Baby Mode Selected!"}));
  ASSERT_TRUE(w->Tap(LevelPath(kPanels[0], 0))) << w->failure;
  const std::string screen = "/SceneManager/LoadingCanvas/LoadingScreen";
  ASSERT_TRUE(w->Find(screen)) << "the loading screen is up";
  auto* bar = w->Find(screen + "/ProgressBar")->GetComponent<engine::Slider>();
  float last = 0.f;
  bool backwards = false;
  auto* manager = vesk::WorldLookup::FirstActive<vesk::VeskSceneManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(w->StepUntil([&] { return !manager->IsLoading(); },
                           [&] {
                             backwards |= bar->value() < last;
                             last = bar->value();
                           }));
  EXPECT_EQ(w->ActiveIndex(), 1);
  EXPECT_GE(last, 0.98f) << "the bar ran to the end";
  EXPECT_FALSE(backwards);
  EXPECT_FALSE(w->Find(screen)) << "and the screen is down again";
  EXPECT_NE(w->world.FindWithTag("Player"), nullptr) << "the player came along";
  EXPECT_EQ(store.GetInt("difficultyLevel"), 0);
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}

// The difficulty does not fence off levels: from whichever panel the chosen mode opens, the page
// buttons lead through all three runs and back, the choice stays, and a level on another page
// starts in the chosen mode.
TEST_F(MenuTest, ThePageButtonsReachEveryRunInAnyMode) {
  ASSERT_TRUE(w->Tap("/Canvas/Modes/Difficulty0")) << w->failure;
  ASSERT_TRUE(w->Tap("/Canvas/Modes/Play")) << w->failure;
  struct Turn {
    std::string button;
    int shown;
  };
  const Turn turns[] = {{"/Canvas/BabyLevels/Next", 1}, {"/Canvas/GhostLevels/Next", 2},
                        {"/Canvas/NightMareLevels/Previous", 1}, {"/Canvas/GhostLevels/Previous", 0},
                        {"/Canvas/BabyLevels/Next", 1}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.button);
    ASSERT_TRUE(w->Tap(t.button)) << w->failure;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->Find(kPanels[i].path) != nullptr, i == t.shown) << kPanels[i].path;
  }
  EXPECT_FALSE(w->Find("/Canvas/BabyLevels/Previous")) << "nothing before the first run";
  EXPECT_FALSE(w->FindAny("/Canvas/NightMareLevels/Next")) << "nor after the last";
  EXPECT_EQ(store.GetInt("difficultyLevel"), 0) << "turning pages is not choosing a mode";
  ASSERT_TRUE(w->Tap(LevelPath(kPanels[1], 7))) << w->failure;
  auto* manager = vesk::WorldLookup::FirstActive<vesk::VeskSceneManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(w->StepUntil([&] { return !manager->IsLoading(); }));
  EXPECT_EQ(w->ActiveIndex(), 1) << "level 8 loads";
  EXPECT_EQ(store.GetInt("difficultyLevel"), 0) << "and is played in Baby";
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}

// Coming back to the menu re-reads the stored choice: the last difficulty is marked again.
TEST_F(MenuTest, TheMenuOpensOnTheLastDifficulty) {
  ASSERT_TRUE(w->Tap("/Canvas/Modes/Difficulty4")) << w->failure;
  w.reset();
  w = std::make_unique<ShippedWorld>(store);
  ASSERT_TRUE(w->Open(0)) << w->failure;
  EXPECT_TRUE(w->FindAny("/Canvas/Modes/Difficulty4/Selected")->activeSelf());
  EXPECT_FALSE(w->FindAny("/Canvas/Modes/Difficulty0/Selected")->activeSelf());
  ASSERT_TRUE(w->Tap("/Canvas/Modes/Play")) << w->failure;
  EXPECT_TRUE(w->Find(kPanels[2].path)) << "NightMare's panel";
}

// Two minutes on the menu: the secret countdown reaches 00:00 and reveals its button, which shuts
// the kit down and leaves for the mini-game.
TEST_F(MenuTest, TheSecretCountdownLeadsToTheMiniGame) {
  auto* timer = w->Find("/Canvas/SecretTimer")->GetComponent<engine::Text>();
  EXPECT_EQ(timer->text(), "Secret Unlock in 02:00");
  w->StepSeconds(60);
  EXPECT_EQ(timer->text(), "Secret Unlock in 01:00");
  EXPECT_FALSE(w->Find("/Canvas/SecretButton"));
  w->StepSeconds(60.5);
  EXPECT_EQ(timer->text(), "Secret Unlock in 00:00");
  ASSERT_TRUE(w->Find("/Canvas/SecretButton")) << "revealed";
  ASSERT_TRUE(w->Tap("/Canvas/SecretButton")) << w->failure;
  ASSERT_TRUE(w->StepUntil([&] { return w->ActiveIndex() == 2; }));
  w->Step();
  for (const engine::GameObject* player : w->world.FindGameObjectsWithTag("Player"))
    EXPECT_EQ(player->scene().buildIndex(), 2) << "the kit's player is gone; only the runner carries the tag";
  EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}


// The menu shows the top banner and keeps the rectangle off the picker.
TEST_F(MenuTest, TheBannerShowsOverTheMenu) {
  w->StepSeconds(5);  // every banner has loaded by now
  bool banner = false, rectangle = false;
  for (const adsdk::BannerInfo& b : adsdk::AdSimulator::Instance().banners()) {
    banner |= b.unitId == vesk::MediationSettings::smartBannerAdUnitId1 && b.onScreen;
    rectangle |= b.unitId == vesk::MediationSettings::MediumRectAdUnitId1 && b.onScreen;
  }
  EXPECT_TRUE(banner);
  EXPECT_FALSE(rectangle);
}

}  // namespace
}  // namespace shipped_test
