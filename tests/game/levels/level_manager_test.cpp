// The toolkit's level manager, level panel and generic level selection, on a small scene loaded
// beside the mini-game stand-in (a build-list scene, so "the active scene" has an index).
#include "engine/core/time.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/core/zenk_scene_manager.h"
#include "game/levels/level.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_selection.h"
#include "game/levels/level_ui.h"
#include "levels_world.h"

#include <gtest/gtest.h>

namespace levels_test {
namespace {

using ZENKTOOLS::LevelManagement::Level;
using ZENKTOOLS::LevelManagement::LevelData;
using ZENKTOOLS::LevelManagement::LevelManager;
using ZENKTOOLS::LevelManagement::LevelSelection;
using ZENKTOOLS::LevelManagement::LevelUI;
using ZENKTOOLS::LevelManagement::ZenkSceneManager;

// Which of the three panel references the manager is given. All are off by default, so {} means a
// manager without panels.
struct Panels {
  bool start = false;
  bool finished = false;
  bool failed = false;
};

// Builds the scene text piece by piece. The three panels exist in every variant and the flags only
// decide whether the manager refers to them, so a panel that is not set can be checked for having
// been left alone. The manager also gets two old levels, one active and one below an inactive
// object.
std::string ToolkitScene(Panels panels, bool startOnCreation) {
  // The indents must match those in the raw text below, as nesting in YAML depends on them.
  std::string manager = "      - type: LevelManager\n        levelsData: asset:data/levels.asset.yaml\n";
  manager += std::string("        triggerStartOnAwake: ") + (startOnCreation ? "true" : "false") + "\n";
  if (panels.start) manager += "        levelStartUI: /Panels/Start\n";
  if (panels.finished) manager += "        levelFinishedUI: /Panels/Finished\n";
  if (panels.failed) manager += "        levelFailedUI: /Panels/Failed\n";
  std::string panelObjects;
  for (const char* name : {"Start", "Finished", "Failed"}) {
    // levelName points back at the panel's own object, which carries the Text. No other reference
    // of the panel is set.
    panelObjects += std::string("      - name: ") + name + "\n        rect: {size: [10, 10]}\n" +
                    "        components: [{type: LevelUI, levelName: /Panels/" + name + "}, {type: Text}]\n";
  }
  return R"(objects:
  - name: ZenkScenes
    components:
      - {type: ZenkSceneManager, progressBar: /ZenkScenes/Screen/Bar, loadingScreen: /ZenkScenes/Screen}
    children:
      - name: Screen
        active: false
        rect: {anchors: {min: [0, 0], max: [1, 1]}}
        components: [{type: Canvas}]
        children:
          - name: Bar
            rect: {size: [100, 10]}
            components: [{type: Image}]
  - name: Manager
    components:
)" + manager + R"(    children:
      - template: templates/level_b.template.yaml
        name: Leftover
      - name: Off
        active: false
        children:
          - template: templates/level_b.template.yaml
            name: Hidden
  - name: Panels
    rect: {anchors: {min: [0, 0], max: [1, 1]}}
    components: [{type: Canvas}]
    children:
)" + panelObjects;
}

struct ToolkitTest : ::testing::Test {
  // Returns void because the ASSERT macros need it. The scene is added next to the open mini-game
  // scene, index 2, which remains the active one.
  void Load(Panels panels, bool startOnCreation) {
    ASSERT_TRUE(w.Open(2)) << w.failure;
    engine::LoadErrors errors;
    scene = engine::SceneLoader::LoadText(w.world, ToolkitScene(panels, startOnCreation), "toolkit.scene.yaml", errors);
    // Joined into one string so that a failed load lists its problems in the test output.
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    ASSERT_NE(scene, nullptr) << all;
    manager = w.world.FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
  }
  LevelUI& Panel(const char* name) { return *w.world.Find(std::string("/Panels/") + name)->GetComponent<LevelUI>(); }

  // Has to stand before w, which is built from it; members are constructed in the order they are
  // declared.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  LevelsWorld w{store};
  engine::Scene* scene = nullptr;
  LevelManager* manager = nullptr;
};

TEST_F(ToolkitTest, CreationFillsExactlyThePanelsThatAreSet) {
  // Each panel alone, then all of them, then none.
  const Panels cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, true}, {}};
  for (const Panels& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " finished " << c.finished << " failed " << c.failed);
    // Each case gets its own store and world, because the panels are filled while the scene loads
    // and a second load would only put another scene beside the first. The fixture's own world
    // stays unopened in this test.
    engine::SettingsStore caseStore = engine::SettingsStore::InMemory();
    LevelsWorld cw(caseStore);
    ASSERT_TRUE(cw.Open(2)) << cw.failure;
    engine::LoadErrors errors;
    ASSERT_NE(engine::SceneLoader::LoadText(cw.world, ToolkitScene(c, false), "toolkit.scene.yaml", errors), nullptr);
    LevelData* current = &cw.Levels().CurrentLevel();
    // Returns the pointer the panel holds, so the checks below ask for the very record in the list
    // and not just one with equal content.
    auto shown = [&](const char* name) { return cw.world.Find(std::string("/Panels/") + name)->GetComponent<LevelUI>()->levelData; };
    EXPECT_EQ(shown("Start"), c.start ? current : nullptr);
    EXPECT_EQ(shown("Finished"), c.finished ? current : nullptr);
    EXPECT_EQ(shown("Failed"), c.failed ? current : nullptr);
    EXPECT_TRUE(cw.Errors().empty());
  }
}

TEST_F(ToolkitTest, CreationReplacesTheLevelsUnderTheManagerWithTheCurrentOne) {
  Load({}, false);
  // One frame passes so that the destruction of the leftover level has taken effect before it is
  // looked for.
  w.Step();
  engine::GameObject& managerObject = manager->gameObject();
  EXPECT_EQ(managerObject.FindChild("Leftover"), nullptr) << "an active level under the manager is destroyed";
  ASSERT_NE(managerObject.FindChild("Off"), nullptr);
  EXPECT_NE(managerObject.FindChild("Off")->FindChild("Hidden"), nullptr) << "inactive ones are not looked at";
  ASSERT_TRUE(manager->currentLevel);
  EXPECT_EQ(manager->currentLevel->gameObject().name(), "LevelA");
  // The new level is a root object of the manager's scene and not a child of the manager, although
  // the old ones were looked for below it.
  EXPECT_EQ(manager->currentLevel->gameObject().parent(), nullptr);
  EXPECT_EQ(&manager->currentLevel->gameObject().scene(), scene);
  EXPECT_FALSE(w.Find("/LevelA/LevelCanvas/StartedMark")) << "not started without triggerStartOnAwake";
}

TEST_F(ToolkitTest, TheToolkitStartPausesTime) {
  // No step follows, so the level has to be started and time stopped while the scene loads.
  Load({}, true);
  EXPECT_TRUE(w.Find("/LevelA/LevelCanvas/StartedMark"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(ToolkitTest, NextLevelUnlocksTheFollowingRecordAndLoadsTheMenu) {
  Load({}, false);
  ASSERT_FALSE(w.Levels().Levels()[1].IsUnlocked());
  // Starts from index 0. The index and the unlock change within the call, while the switch to the
  // menu, scene 0, takes frames and has to be waited for.
  manager->LoadNextLevel();
  EXPECT_EQ(w.Levels().CurrentLevelIndex(), 1);
  EXPECT_TRUE(w.Levels().Levels()[1].IsUnlocked());
  ASSERT_TRUE(w.StepUntil([&] { return w.ActiveIndex() == 0; }));
  // The message is evaluated only when the check fails, so front() then has an error to read.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST_F(ToolkitTest, RestartReloadsTheActiveScene) {
  Load({}, false);
  // 80 is past the 40 records and is clamped to the last index, 39.
  manager->SetCurrentLevelIndex(80);
  EXPECT_EQ(w.Levels().CurrentLevelIndex(), 39);
  manager->RestartLevel();
  // The active index is 2 both before and after the reload, so it cannot tell when the switch is
  // over; the loading flag can. The missing Manager then shows that the scenes were really
  // replaced.
  ASSERT_TRUE(w.StepUntil([&] { return !ZenkSceneManager::Instance()->IsLoading(); }));
  EXPECT_EQ(w.ActiveIndex(), 2);
  EXPECT_NE(w.Find("/MiniGameRoot"), nullptr);
  EXPECT_EQ(w.Find("/Manager"), nullptr) << "the scene beside it went with the switch";
}

TEST_F(ToolkitTest, APanelShowsItsRecordAndSkipsWhatIsNotSet) {
  Load({}, false);
  LevelUI& panel = Panel("Start");
  panel.UpdateLevelUI();  // no record: nothing happens
  EXPECT_EQ(panel.levelName->text(), "");
  LevelData record("Attic", "Dusty", ZENKTOOLS::LevelManagement::LevelType::Default, "attic", false, nullptr);
  panel.SetLevelUIData(record);
  EXPECT_EQ(panel.levelName->text(), "Attic");
  EXPECT_TRUE(w.Errors().empty()) << "description, icon and lock mark are optional";
}

// Reuses the world of ToolkitTest but not its Load(), so scene and manager stay null here. The
// selection makes its panels while its scene is loaded, so the tests find them without running a
// frame.
struct GeneratedSelectionTest : ToolkitTest {
  void SetUp() override {
    ASSERT_TRUE(w.Open(2)) << w.failure;
    engine::LoadErrors errors;
    auto* s = engine::SceneLoader::LoadText(w.world, R"(objects:
  - name: ZenkScenes
    components:
      - {type: ZenkSceneManager, progressBar: /ZenkScenes/Screen, loadingScreen: /ZenkScenes/Screen}
    children:
      - name: Screen
        active: false
        rect: {size: [10, 10]}
        components: [{type: Image}]
  - name: Canvas
    rect: {anchors: {min: [0, 0], max: [1, 1]}}
    components:
      - {type: Canvas}
      - type: LevelSelection
        autoGenerate: true
        content: /Canvas/Content
        levelUITemplate: asset:templates/level_panel.template.yaml
        levelsData: asset:data/levels.asset.yaml
    children:
      - name: Content
        rect: {anchors: {min: [0, 0], max: [1, 1]}}
)", "selection.scene.yaml", errors);
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    ASSERT_NE(s, nullptr) << all;
    content = w.Find("/Canvas/Content");
    ASSERT_NE(content, nullptr);
  }
  engine::GameObject* content = nullptr;
};

TEST_F(GeneratedSelectionTest, OnePanelPerRecordInListOrder) {
  ASSERT_EQ(content->childCount(), 40u);
  // Names count from 1 while the list counts from 0, so the panel at index 7 shows "Level 8".
  // Child order has to follow list order for these checks to hold.
  for (std::size_t i = 0; i < 40; ++i) {
    auto* panel = content->GetChild(i)->GetComponent<LevelUI>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->levelData, &w.Levels().Levels()[i]);
    EXPECT_EQ(panel->levelName->text(), "Level " + std::to_string(i + 1));
    EXPECT_EQ(panel->levelDescription->text(), "Room " + std::to_string(i + 1));
    EXPECT_EQ(panel->levelIcon->sprite(), "level_" + std::to_string(i + 1));
    // The lock mark is active for locked records only; the ones at indices 0, 7 and 26 start
    // unlocked.
    EXPECT_EQ(panel->lockedStatus->activeSelf(), !(i == 0 || i == 7 || i == 26)) << i;
  }
  EXPECT_TRUE(w.Errors().empty());
}

TEST_F(GeneratedSelectionTest, ALockedPanelIgnoresThePressAndAnUnlockedOneLoadsTheGameplayScene) {
  // Index 1 is locked. Three frames are run afterwards to give an unwanted load time to show.
  content->GetChild(1)->GetComponent<LevelUI>()->OnLevelUIClicked();
  w.Step(3);
  EXPECT_EQ(w.ActiveIndex(), 2);
  EXPECT_FALSE(ZenkSceneManager::Instance()->IsLoading());

  // Index 7 is one of the unlocked records. Loading begins within the call and ends some frames
  // later with scene 1 active.
  content->GetChild(7)->GetComponent<LevelUI>()->OnLevelUIClicked();
  EXPECT_TRUE(ZenkSceneManager::Instance()->IsLoading());
  ASSERT_TRUE(w.StepUntil([&] { return !ZenkSceneManager::Instance()->IsLoading(); }));
  EXPECT_EQ(w.ActiveIndex(), 1);
  EXPECT_EQ(w.Levels().CurrentLevelIndex(), 0) << "the toolkit selection loads without choosing";
}

}  // namespace
}  // namespace levels_test
