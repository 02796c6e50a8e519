/*
 * Checks how an objective reaches the screen: a manager holds the current text and position, a
 * display next to a Text shows the text, and quest steps change both by passing their calls on to
 * the manager. Manager and display have to find each other whichever is created first. A step can
 * also raise a hook, which the scene binds back to that step's own update method.
 */
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/guidance/quest_data.h"
#include "game/guidance/quest_manager.h"
#include "game/guidance/quest_text_display.h"
#include "guidance_world.h"

#include <string>

namespace {

using guidance_testing::GuidanceWorld;
using vesk::QuestData;
using vesk::QuestManager;

// The Text starts as "old", so a display that never received the objective would be noticed.
constexpr const char* kDisplay = R"(
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - name: Quest
        rect: {}
        components: [{type: Text, text: "old"}, {type: QuestTextDisplay}]
)";
constexpr const char* kManager = R"(
  - name: Quests
    components: [{type: QuestManager, quest: "Find the key"}]
  - name: Key
    transform: {position: [3, 0, 4]}
  - name: Step
    components:
      - type: QuestData
        onCompleteEvent: {target: /Step, call: QuestData.UpdateQuest, arg: "Open the door"}
)";

// Swapping the two fragments swaps which component is created first, as objects are expected to be
// made in the order they are listed.
std::string Scene(bool displayFirst) {
  return std::string("objects:") + (displayFirst ? kDisplay : kManager) + (displayFirst ? kManager : kDisplay);
}

TEST(Quests, TheManagerShowsItsFirstObjectiveWhicheverIsCreatedFirst) {
  for (bool displayFirst : {true, false}) {
    SCOPED_TRACE(displayFirst ? "display first" : "manager first");
    GuidanceWorld g;
    g.Load(Scene(displayFirst));
    EXPECT_EQ(g.Get<engine::Text>("/Canvas/Quest").text(), "Find the key");
    EXPECT_EQ(g.Get<QuestManager>("/Quests").questTextDisplay.get(),
              &g.Get<vesk::QuestTextDisplay>("/Canvas/Quest"));
    EXPECT_TRUE(g.log.errors().empty());
  }
}

TEST(Quests, UpdatesReplaceTheTextAndPosition) {
  GuidanceWorld g;
  g.Load(Scene(true));
  auto& manager = g.Get<QuestManager>("/Quests");
  auto& shown = g.Get<engine::Text>("/Canvas/Quest");
  // The last entry puts the first text back, which the check at the end of the test compares with.
  for (const char* text : {"Open the door", "", "Trouve la clé — vite", "Find the key"}) {
    manager.UpdateQuest(text);
    EXPECT_EQ(manager.quest, text);
    EXPECT_EQ(shown.text(), text);
  }
  engine::Transform& key = g.Find("/Key").transform();
  manager.UpdateQuestPosition(&key);
  EXPECT_EQ(manager.currentQuestPosition.get(), &key);
  manager.UpdateQuestPosition(nullptr);  // nothing to point at, the text stays
  EXPECT_FALSE(manager.currentQuestPosition);
  EXPECT_EQ(shown.text(), "Find the key");
}

TEST(Quests, ReEnablingTheManagerRedrawsTheCurrentText) {
  GuidanceWorld g;
  g.Load(Scene(false));
  auto& manager = g.Get<QuestManager>("/Quests");
  auto& shown = g.Get<engine::Text>("/Canvas/Quest");
  // Written past the manager, so its own text is still "Find the key" and the two differ until the
  // manager draws again.
  shown.SetText("scribbled over");
  manager.SetEnabled(false);
  EXPECT_EQ(shown.text(), "scribbled over");
  manager.SetEnabled(true);
  EXPECT_EQ(shown.text(), "Find the key");
}

TEST(Quests, StepsRewriteTheObjectiveThroughTheManagerAndRaiseTheirHook) {
  GuidanceWorld g;
  g.Load(Scene(true));
  auto& step = g.Get<QuestData>("/Step");
  auto& manager = g.Get<QuestManager>("/Quests");
  engine::Transform& key = g.Find("/Key").transform();
  step.UpdateQuestPosition(&key);
  EXPECT_EQ(manager.currentQuestPosition.get(), &key);
  step.UpdateQuest("Look under the bed");
  EXPECT_EQ(g.Get<engine::Text>("/Canvas/Quest").text(), "Look under the bed");
  step.QuestComplete();  // its hook is bound to its own UpdateQuest with a fixed text
  EXPECT_EQ(manager.quest, "Open the door");
  EXPECT_EQ(manager.currentQuestPosition.get(), &key) << "completing a step clears nothing";
}

TEST(Quests, AStepWithoutAManagerIsOneLoggedError) {
  GuidanceWorld g;
  g.Load(R"(objects:
  - name: Step
    components:
      - type: QuestData
        onCompleteEvent: {target: /Step, call: QuestData.UpdateQuest, arg: "Open the door"}
)");
  // The hook calls the step's UpdateQuest, which has no manager to pass the text to. That is
  // logged once, and no exception leaves QuestComplete().
  g.Get<QuestData>("/Step").QuestComplete();
  EXPECT_EQ(g.log.errors().size(), 1u);
}

}  // namespace
