/*
 * Runs the gameplay scene with a chosen current level and checks what the level manager does to
 * records, store, analytics and scene loads. The current index is set first, because opening scene
 * 1 reads the stored flags and creates and starts that level. Finishing, failing or restarting
 * then changes the shared records and the device store, and loads go through the scene manager
 * over several frames. Tests that need a clean slate per case build their own store and world
 * instead of the fixture's.
 */
#include "engine/app/analytics_recorder.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/core/vesk_scene_manager.h"
#include "game/data/zenk_player_prefs.h"
#include "game/levels/level.h"
#include "game/levels/level_ui.h"
#include "game/levels/vesk_level_manager.h"
#include "kits/fpkit/inventory.h"
#include "levels_world.h"

#include <gtest/gtest.h>

namespace levels_test {
namespace {

using ZENKTOOLS::DataManagement::ZenkPlayerPrefs;
using ZENKTOOLS::LevelManagement::Level;
using ZENKTOOLS::LevelManagement::LevelUI;
using vesk::VeskLevelManager;
using vesk::VeskSceneManager;

// The key as the device store holds it: index 3 gives bOOlleVEl3UNLOCkedbOOl, which is what
// ZenkPlayerPrefs uses for the plain name leVEl3UNLOCked.
std::string UnlockedKey(int i) { return "bOOlleVEl" + std::to_string(i) + "UNLOCkedbOOl"; }
std::string CompletedKey(int i) { return "bOOlleVEl" + std::to_string(i) + "COMPLEteDbOOl"; }

// Member order matters: the world keeps using the store, so the store is built before it and
// destroyed after it. The recorder exists before any level is opened and so also catches the start
// event.
struct GameplayTest : ::testing::Test {
  // The gameplay scene playing level `index` (counted from 0).
  void Play(int index) {
    // Must come before Open, since the manager picks its level while the scene opens; setting it
    // later would leave level 0 playing.
    w.Levels().SetCurrentLevelIndex(index);
    ASSERT_TRUE(w.Open(1)) << w.failure;
    // Belongs to the scene just opened. A finished load replaces that scene, so the pointer must
    // not be used after FinishLoading.
    manager = w.world.FindObjectOfType<VeskLevelManager>();
    ASSERT_NE(manager, nullptr);
  }
  VeskSceneManager& Scenes() { return *VeskSceneManager::Instance(); }

  engine::AnalyticsRecorder analytics;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  LevelsWorld w{store};
  VeskLevelManager* manager = nullptr;
};

TEST_F(GameplayTest, CreationMakesTheCurrentLevelAtTheTopOfTheSceneAndStartsIt) {
  // Set after the fixture's world has put the scale to 1, so the check for 1 below proves that
  // starting the level resets it.
  engine::Time::SetTimeScale(0.f);
  Play(3);
  ASSERT_TRUE(manager->currentLevel);
  engine::GameObject& level = manager->currentLevel->gameObject();
  EXPECT_EQ(level.name(), "LevelB");  // odd indices use the second template
  EXPECT_EQ(level.parent(), nullptr);
  EXPECT_EQ(&level.scene(), &manager->gameObject().scene());
  EXPECT_TRUE(level.activeInHierarchy());
  EXPECT_TRUE(w.Find("/LevelB/LevelCanvas/StartedMark")->activeSelf()) << "the level's start hook ran";
  EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level 4 Started"});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(w.Errors().empty());
}

// The player is kept across loads: a key carried out of one level (or into its restart) must not
// follow into the next start, where the level's own key would be refused as already carried.
TEST_F(GameplayTest, ALevelStartsWithEmptyHands) {
  Play(0);
  auto& holder = w.world.CreateGameObject("KeptPlayer");
  auto& inventory = holder.AddComponent<fpkit::Inventory>();
  // Puts the key in hand first; the same Add further down would be refused if StartLevel had not
  // emptied the inventory.
  ASSERT_TRUE(inventory.Add({"brasskey", "Key", ""}));
  manager->StartLevel();
  EXPECT_EQ(inventory.count(), 0u);
  EXPECT_TRUE(inventory.Add({"brasskey", "Key", ""})) << "the level's own key can be picked up again";
}

TEST_F(GameplayTest, CreationFillsTheConfiguredPanelsWithTheCurrentRecord) {
  Play(2);
  auto* finished = w.world.FindObjectOfType<LevelUI>(true);
  ASSERT_NE(finished, nullptr);
  // The panels are still hidden at this point, and these tests use World::Find to tell whether a
  // panel is showing, so both are reached as children of the canvas.
  auto* finishedPanel = w.Find("/Canvas")->FindChild("FinishedPanel")->GetComponent<LevelUI>();
  auto* failedPanel = w.Find("/Canvas")->FindChild("FailedPanel")->GetComponent<LevelUI>();
  // Compares addresses: the panel must point at the shared record itself, so later changes to the
  // record are not lost on a copy.
  EXPECT_EQ(finishedPanel->levelData, &w.Levels().Levels()[2]);
  EXPECT_EQ(failedPanel->levelData, &w.Levels().Levels()[2]);
  EXPECT_EQ(finishedPanel->levelName->text(), "Level 3");
  // Level 3 is locked as configured (it was chosen by index only), so the lock mark shows.
  EXPECT_TRUE(finishedPanel->lockedStatus->activeSelf());
}

// Finishing marks the level completed, unlocks the next and saves; the next-level request then
// continues inside the group or returns to the menu after a group's last level.
TEST_F(GameplayTest, FinishingAndGoingOnFollowsTheGroups) {
  struct Case {
    int index;
    const char* finished;
    bool unlocksNext;
    int scene;          // loaded by the next-level request
    int indexAfter;     // current index after it
    const char* started;  // event of the next level, when one is played
  };
  // The groups are indices 0-6, 7-25 and 26-39. Index 5 goes on to 6 in scene 1, the gameplay
  // scene. Index 6 ends its group, so scene 0, the menu, loads and the current index stays 6, yet
  // the record at 7 must still be unlocked. Index 39 is the last record and has nothing to unlock.
  const Case cases[] = {
      {0, "Level 1 Finished", true, 1, 1, "Level 2 Started"},
      {5, "Level 6 Finished", true, 1, 6, "Level 7 Started"},
      {6, "Level 7 Finished", true, 0, 6, nullptr},
      {24, "Level 25 Finished", true, 1, 25, "Level 26 Started"},
      {25, "Level 26 Finished", true, 0, 25, nullptr},
      {38, "Level 39 Finished", true, 1, 39, "Level 40 Started"},
      {39, "Level 40 Finished", false, 0, 39, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A store per case keeps the flags saved by one case from unlocking levels in the next.
    engine::SettingsStore caseStore = engine::SettingsStore::InMemory();
    LevelsWorld cw(caseStore);
    engine::AnalyticsRecorder events;
    cw.Levels().SetCurrentLevelIndex(c.index);
    ASSERT_TRUE(cw.Open(1)) << cw.failure;
    auto* m = cw.world.FindObjectOfType<VeskLevelManager>();
    ASSERT_NE(m, nullptr);
    // Drops the start event that opening the scene recorded, so the finish event must stand alone.
    events.Clear();

    m->currentLevel->FinishLevel();
    EXPECT_EQ(events.events(), std::vector<std::string>{c.finished});
    auto& levels = cw.Levels().Levels();
    EXPECT_TRUE(levels[static_cast<std::size_t>(c.index)].HasCompleted());
    bool stored = false;
    ASSERT_TRUE(StoredBool(caseStore, CompletedKey(c.index), &stored));
    EXPECT_TRUE(stored);
    // Index 39 would reach for record 40, one past the end, so the next-level checks are skipped
    // for it.
    if (c.index + 1 < 40) {
      EXPECT_EQ(levels[static_cast<std::size_t>(c.index) + 1].IsUnlocked(), c.unlocksNext);
      ASSERT_TRUE(StoredBool(caseStore, UnlockedKey(c.index + 1), &stored));
      EXPECT_EQ(stored, c.unlocksNext);
    }
    EXPECT_TRUE(cw.Find("/Canvas/FinishedPanel")) << "the finished hook showed the panel";

    // The request picks the scene and moves the current index at once, while the load itself needs
    // further frames. That is why the fields are checked before FinishLoading and the active scene
    // after it.
    m->LoadNextLevel();
    auto* scenes = VeskSceneManager::Instance();
    EXPECT_EQ(scenes->sceneToLoad, c.scene);
    EXPECT_FALSE(scenes->isFakeLoading);
    EXPECT_EQ(cw.Levels().CurrentLevelIndex(), c.indexAfter);
    EXPECT_TRUE(scenes->IsLoading()) << "showing the loading screen started the load";
    ASSERT_TRUE(cw.FinishLoading());
    EXPECT_EQ(cw.ActiveIndex(), c.scene);
    // Null for the cases that return to the menu, where no level starts.
    if (c.started) {
      EXPECT_EQ(events.events().back(), c.started);
    }
    EXPECT_TRUE(cw.Errors().empty()) << cw.Errors().front();
  }
}

TEST_F(GameplayTest, TheOutcomeEventsCountLevelsFromOne) {
  struct Case {
    int index;
    void (VeskLevelManager::*call)();
    const char* event;
  };
  const Case cases[] = {
      {0, &VeskLevelManager::FinishLevel, "Level 1 Finished"},
      {0, &VeskLevelManager::LevelFailed, "Level 1 Failed"},
      {9, &VeskLevelManager::LevelFailed, "Level 10 Failed"},
      {39, &VeskLevelManager::RestartLevel, "Level 40 Restarted"},
      {12, &VeskLevelManager::StartLevel, "Level 13 Started"},
  };
  for (const Case& c : cases) {
    engine::SettingsStore caseStore = engine::SettingsStore::InMemory();
    LevelsWorld cw(caseStore);
    cw.Levels().SetCurrentLevelIndex(c.index);
    ASSERT_TRUE(cw.Open(1)) << cw.failure;
    // Created after Open, so the start event of the opened level is not recorded and only the
    // event of the call remains. No frame is stepped before the check, so RestartLevel has not
    // replayed the level yet.
    engine::AnalyticsRecorder events;
    (cw.world.FindObjectOfType<VeskLevelManager>()->*c.call)();
    EXPECT_EQ(events.events(), std::vector<std::string>{c.event}) << c.index;
  }
}

TEST_F(GameplayTest, StoredFlagsOverrideTheConfiguredRecordsAndMissingOnesLeaveThem) {
  // The flags are stored before Play because they are read while the scene opens. SaveBool takes
  // no store; it writes to the one the fixture's world was installed with.
  ZenkPlayerPrefs::SaveBool(false, "leVEl0UNLOCked");  // configured unlocked: re-locked
  ZenkPlayerPrefs::SaveBool(true, "leVEl3UNLOCked");
  store.SetInt(CompletedKey(4), 2);                     // any non-zero int reads as true
  store.SetInt("leVEl5UNLOCked", 1);                    // undecorated: not a level flag
  Play(0);
  auto& levels = w.Levels().Levels();
  EXPECT_FALSE(levels[0].IsUnlocked());
  EXPECT_TRUE(levels[3].IsUnlocked());
  EXPECT_TRUE(levels[4].HasCompleted());
  EXPECT_FALSE(levels[5].IsUnlocked());
  // Index 7 is configured unlocked and 8 locked, so together they show that a missing entry
  // neither opens nor locks a level.
  EXPECT_TRUE(levels[7].IsUnlocked()) << "no entry: as configured";
  EXPECT_FALSE(levels[8].IsUnlocked()) << "no entry: as configured";
}

TEST_F(GameplayTest, FailingChangesNoFlagButSavesThemAll) {
  Play(1);
  // Opening the scene stores nothing for the last level, so the entries found below come from the
  // failure.
  ASSERT_FALSE(store.HasKey(UnlockedKey(39)));
  manager->currentLevel->LevelFailed();
  EXPECT_TRUE(w.Find("/Canvas/FailedPanel")) << "the failed hook showed the panel";
  auto& levels = w.Levels().Levels();
  for (int i = 0; i < 40; ++i) {
    // `completed` starts as true, the opposite of what is expected, so a value that was not read
    // cannot pass.
    bool unlocked = false, completed = true;
    ASSERT_TRUE(StoredBool(store, UnlockedKey(i), &unlocked)) << i;
    ASSERT_TRUE(StoredBool(store, CompletedKey(i), &completed)) << i;
    EXPECT_EQ(unlocked, i == 0 || i == 7 || i == 26) << i;
    EXPECT_FALSE(completed) << i;
    EXPECT_EQ(levels[static_cast<std::size_t>(i)].IsUnlocked(), unlocked) << i;
  }
}

TEST_F(GameplayTest, RestartShowsTheLoadingScreenAndReplaysTheSameLevelWithTheStoredFlags) {
  Play(4);
  manager->RestartLevel();
  EXPECT_EQ(Scenes().sceneToLoad, 1);
  EXPECT_FALSE(Scenes().isFakeLoading);
  EXPECT_TRUE(Scenes().IsLoading());
  // Changed in memory after the restart was requested but before the old scene is gone, to pin
  // down when saving happens.
  w.Levels().Levels()[4].Complete(true);  // saved when the scene unloads, not before
  EXPECT_FALSE(store.HasKey(CompletedKey(4)));
  // Opening logged a start and the request a restart; clearing both leaves just the start that
  // follows the reload.
  analytics.Clear();
  ASSERT_TRUE(w.FinishLoading());
  EXPECT_EQ(w.ActiveIndex(), 1);
  EXPECT_EQ(w.Levels().CurrentLevelIndex(), 4);
  EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level 5 Started"});
  bool completed = false;
  // The old scene's manager wrote the flag on its way out, before the new one read the store, so
  // the completion survives the restart.
  ASSERT_TRUE(StoredBool(store, CompletedKey(4), &completed));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(GameplayTest, TheLevelsFailButtonShowsTheFailedPanelWhoseRestartReplaysTheLevel) {
  Play(0);
  engine::UiScript ui(w.world);
  analytics.Clear();
  // A click is delivered in the following frame, hence the Step after each one.
  ASSERT_TRUE(ui.Click("/LevelA/LevelCanvas/FailButton"));
  w.Step();
  EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level 1 Failed"});
  ASSERT_TRUE(w.Find("/Canvas/FailedPanel"));
  EXPECT_EQ(w.Find("/Canvas/FailedPanel/Title")->GetComponent<engine::Text>()->text(), "Level 1");
  ASSERT_TRUE(ui.Click("/Canvas/FailedPanel/RestartButton"));
  w.Step();
  ASSERT_TRUE(w.FinishLoading());
  EXPECT_EQ(w.ActiveIndex(), 1);
  // The order shows the path: the fail button, the panel's restart button, then the start in the
  // reloaded scene.
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Level 1 Failed", "Level 1 Restarted", "Level 1 Started"}));
  EXPECT_FALSE(w.Find("/Canvas/FailedPanel")) << "a fresh scene";
  EXPECT_FALSE(w.Levels().Levels()[0].HasCompleted());
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(GameplayTest, DisablingTheManagerSavesProgress) {
  Play(0);
  // Unlock changes only the record in memory; disabling the manager is what carries it to the
  // store.
  w.Levels().Levels()[2].Unlock(true);
  manager->SetEnabled(false);
  bool unlocked = false;
  ASSERT_TRUE(StoredBool(store, UnlockedKey(2), &unlocked));
  EXPECT_TRUE(unlocked);
}

TEST_F(GameplayTest, SetStarScoresTheCurrentRecordOnly) {
  Play(2);
  // With 7 and then 4, the score follows the latest call and ends at 4, while the high score keeps
  // the larger 7.
  manager->SetStar(7);
  manager->SetStar(4);
  EXPECT_EQ(manager->CurrentLevelData().Score(), 4);
  EXPECT_EQ(manager->CurrentLevelData().HighScore(), 7);
  EXPECT_EQ(w.Levels().Levels()[1].HighScore(), 0);
}

}  // namespace
}  // namespace levels_test
