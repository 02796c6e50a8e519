/*
 * Opens the menu scene and checks how the level buttons mirror the shared level records and the
 * stored flags. Showing the panel reads the flags into the records and refreshes the buttons;
 * pressing an unlocked button sets the current level and asks the scene manager to load the
 * gameplay scene. The watch-video path changes record, store and button at once. The fixture
 * counts load starts, so a test can tell one request from none or several.
 */
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/core/vesk_scene_manager.h"
#include "game/data/zenk_player_prefs.h"
#include "game/levels/vesk_level_selection.h"
#include "game/levels/vesk_level_ui.h"
#include "levels_world.h"

#include <gtest/gtest.h>

namespace levels_test {
namespace {

using vesk::VeskLevelSelection;
using vesk::VeskLevelUI;
using vesk::VeskSceneManager;

std::string LevelPath(int slot) { return "/Canvas/LevelPanel/Grid/Slot" + std::to_string(slot) + "/Level"; }

struct MenuTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(w.Open(0)) << w.failure;
    selection = w.world.FindObjectOfType<VeskLevelSelection>();
    ASSERT_NE(selection, nullptr);
    // Added after the menu is open, so `loads` counts only what the test itself sets off.
    VeskSceneManager::Instance()->onLoadingStart.AddListener([this] { ++loads; });
  }
  // Dereferences without a check, so `slot` must be one of the four that the menu scene fills, 0
  // to 3.
  VeskLevelUI& Button(int slot) { return *w.Find(LevelPath(slot))->GetComponent<VeskLevelUI>(); }
  engine::GameObject& Panel() { return selection->gameObject(); }
  // What a player sees on the button in `slot`.
  struct Shown {
    std::string number;
    bool pressable;
    bool locked;
  };
  Shown Show(int slot) {
    engine::GameObject& o = *w.Find(LevelPath(slot));
    return {Button(slot).text->text(), o.GetComponent<engine::Button>()->interactable(), o.FindChild("Lock")->activeSelf()};
  }

  // Built in this order because the world needs the store and the click script needs the world.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  LevelsWorld w{store};
  engine::UiScript ui{w.world};
  VeskLevelSelection* selection = nullptr;
  int loads = 0;
};

TEST_F(MenuTest, AFreshInstallationShowsTheConfiguredLocksNumberedBySlotFromOne) {
  const struct {
    int slot;
    const char* number;
    bool pressable;
  } cases[] = {{0, "1", true}, {1, "2", false}, {2, "3", false}, {3, "4", false}};
  for (const auto& c : cases) {
    const Shown s = Show(c.slot);
    EXPECT_EQ(s.number, c.number) << c.slot;
    EXPECT_EQ(s.pressable, c.pressable) << c.slot;
    EXPECT_EQ(s.locked, !c.pressable) << c.slot;
    EXPECT_EQ(Button(c.slot).levelDataIndex, c.slot);
    // The same address, not equal contents: a button shows the shared record, so an unlock reaches
    // it without copying.
    EXPECT_EQ(Button(c.slot).levelData, &w.Levels().Levels()[static_cast<std::size_t>(c.slot)]);
  }
  EXPECT_FALSE(store.HasKey("bOOlleVEl0UNLOCkedbOOl")) << "showing the screen writes nothing";
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(MenuTest, TheWatchVideoButtonUnlocksItsLevelAtOnceAndForGood) {
  ASSERT_TRUE(ui.Click(LevelPath(3) + "/WatchVideo"));
  w.Step();
  // The fallback of -1 keeps a missing entry apart from a stored 0.
  EXPECT_EQ(store.GetInt("bOOlleVEl3UNLOCkedbOOl", -1), 1);
  const Shown s = Show(3);
  EXPECT_TRUE(s.pressable);
  EXPECT_FALSE(s.locked);
  EXPECT_FALSE(Show(2).pressable) << "only the fourth level";
  EXPECT_TRUE(w.Levels().Levels()[3].IsUnlocked());
  EXPECT_EQ(loads, 0) << "no load, no video wait";
}

TEST_F(MenuTest, PressingALockedLevelDoesNothing) {
  const engine::ClickResult r = ui.Click(LevelPath(2));
  EXPECT_EQ(r.failure, engine::ClickFailure::NotInteractable) << r.message;
  // This call goes past the button's own interactable check, so the lock has to be tested again
  // inside OnLevelClicked.
  Button(2).OnLevelClicked();  // even when called directly
  // Two frames give a wrongly started load the time to show itself.
  w.Step(2);
  EXPECT_EQ(loads, 0);
  EXPECT_FALSE(w.Find("/SceneManager/LoadingCanvas/LoadingScreen"));
  EXPECT_EQ(w.ActiveIndex(), 0);
}

TEST_F(MenuTest, PressingAnUnlockedLevelMakesItCurrentAndLoadsTheGameplayScene) {
  // The third level is locked in a fresh store, so it is opened first, without clicking its
  // button.
  selection->OnWatchVideo(2);
  ASSERT_TRUE(ui.Click(LevelPath(2)));
  w.Step();
  auto* scenes = VeskSceneManager::Instance();
  EXPECT_EQ(w.Levels().CurrentLevelIndex(), 2);
  EXPECT_EQ(scenes->sceneToLoad, 1);
  EXPECT_FALSE(scenes->isFakeLoading);
  EXPECT_TRUE(scenes->IsLoading()) << "the loading screen started the load";
  ASSERT_TRUE(w.FinishLoading());
  EXPECT_EQ(w.ActiveIndex(), 1);
  EXPECT_EQ(loads, 1);
  EXPECT_NE(w.Find("/LevelA"), nullptr) << "the third level plays the first template";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(MenuTest, ShowingThePanelAgainAndAgainDoesNotMultiplyTheClick) {
  // Each round disables and enables the buttons. If enabling added a listener without the old one
  // being removed, five rounds after the first showing would leave six.
  for (int i = 0; i < 5; ++i) {
    Panel().SetActive(false);
    Panel().SetActive(true);
  }
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(w.Find(LevelPath(slot))->GetComponent<engine::Button>()->onClick.listenerCount(), 1u) << slot;
  int clicked = 0;
  // Two counters cover both ends: `clicked` shows that the button fired once, `loads` that its
  // handler asked for one load.
  w.Find(LevelPath(0))->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicked; });
  ASSERT_TRUE(ui.Click(LevelPath(0)));
  w.Step();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(loads, 1) << "one press, one request";
}

TEST_F(MenuTest, EveryShowingReReadsTheStoredFlags) {
  // Writes straight to the store behind the menu's back; records and buttons keep their old values
  // until the panel is enabled again.
  ZENKTOOLS::DataManagement::ZenkPlayerPrefs::SaveBool(true, "leVEl1UNLOCked");
  ZENKTOOLS::DataManagement::ZenkPlayerPrefs::SaveBool(false, "leVEl0UNLOCked");  // re-locks a configured level
  ZENKTOOLS::DataManagement::ZenkPlayerPrefs::SaveBool(true, "leVEl1COMPLEteD");
  EXPECT_TRUE(Show(0).pressable) << "not before the screen is shown again";
  Panel().SetActive(false);
  Panel().SetActive(true);
  EXPECT_FALSE(Show(0).pressable);
  EXPECT_TRUE(Show(0).locked);
  EXPECT_TRUE(Show(1).pressable);
  EXPECT_TRUE(w.Levels().Levels()[1].HasCompleted()) << "loaded, though no button shows it";
}

TEST_F(MenuTest, FewerButtonsThanLevelsRefreshOnlyThePairsThatExist) {
  // Four buttons face forty records. Index 20 has no button, so its flag arrives only if loading
  // runs over the records and not over the buttons.
  ASSERT_EQ(selection->levelsUI.size(), 4u);
  ZENKTOOLS::DataManagement::ZenkPlayerPrefs::SaveBool(true, "leVEl20UNLOCked");
  selection->LoadLevelData();
  EXPECT_TRUE(w.Levels().Levels()[20].IsUnlocked()) << "every record still takes its stored flags";
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(MenuTest, AButtonTakesItsLevelIndexFromItsSlot) {
  engine::GameObject& slot3 = *w.Find("/Canvas/LevelPanel/Grid/Slot3");
  slot3.SetSiblingIndex(0);  // now the first slot
  VeskLevelUI& moved = *slot3.FindChild("Level")->GetComponent<VeskLevelUI>();
  // Moving the slot does not renumber the button by itself here; the index is taken again on
  // enabling. Slot3 now stands first, so index 3 becomes 0 and the label becomes 1.
  moved.SetEnabled(false);
  moved.SetEnabled(true);
  EXPECT_EQ(moved.levelDataIndex, 0);
  EXPECT_EQ(moved.text->text(), "1");
}

}  // namespace
}  // namespace levels_test
