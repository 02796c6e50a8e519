/*
 * Checks the on-screen hint that points at the current quest objective, in a small scene with a
 * player at the origin, one target and a quest manager. A test requests the hint, moves the target
 * or changes the manager, steps the world, and then reads the icon, the distance label and the
 * marker's position. The request itself looks up the manager and shows the icon, while the label
 * and marker are updated by the frames that follow, so a step is needed before they are read. A
 * distance that rounds to 1 or less ends the hint until the next request.
 */
#include "game/guidance/hints_display.h"

#include "engine/app/analytics_recorder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guidance_world.h"

#include <string>

namespace {

using guidance_testing::GuidanceWorld;
using vesk::HintsDisplay;
using vesk::QuestManager;

// The player at the origin looking along +Z, the objective `Target`, the hint icon hidden.
constexpr const char* kScene = R"(objects:
  - name: Managers
    components: [{type: InputManager}]
  - name: Player
    tag: Player
    components: [{type: FirstPersonController}]
    children:
      - name: Main Camera
        tag: MainCamera
        transform: {position: [0, 0, 0]}
        components: [{type: Camera}]
  - name: Target
    transform: {position: [0, 0, 10]}
  - name: Quests
    components: [{type: QuestManager, quest: "Find the key", currentQuestPosition: /Target}]
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - name: Quest
        rect: {}
        components: [{type: Text}, {type: QuestTextDisplay}]
      - name: Hint
        rect: {size: [64, 64]}
        components:
          - {type: Image, enabled: false}
          - {type: HintsDisplay, infoText: /Canvas/Hint/Distance}
        children:
          - name: Distance
            rect: {}
            components: [{type: Text, text: "idle"}]
)";

class HintsTest : public ::testing::Test {
 protected:
  // The scene is stepped once so that its components have run a frame before a test makes its
  // first request.
  void SetUp() override {
    g.Load(kScene);
    hint = &g.Get<HintsDisplay>("/Canvas/Hint");
    icon = &g.Get<engine::Image>("/Canvas/Hint");
    label = &g.Get<engine::Text>("/Canvas/Hint/Distance");
    target = &g.Find("/Target").transform();
    g.Step();
  }
  glm::vec2 Marker() const {
    const glm::vec3 p = hint->transform().position();
    return {p.x, p.y};
  }

  // Declared before the world so that it exists first and outlives it, and can record what the
  // components report.
  engine::AnalyticsRecorder analytics;
  GuidanceWorld g;
  HintsDisplay* hint = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* label = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(HintsTest, IdleUntilRequestedThenReportedAndShown) {
  // Without a request these frames must leave the scene's own values alone: the text "idle" and
  // the disabled icon.
  g.Step(5);
  EXPECT_EQ(label->text(), "idle");
  EXPECT_FALSE(icon->enabled());
  EXPECT_TRUE(analytics.events().empty());

  hint->ShowHintContent();
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Hint Displayed!"}));
  EXPECT_TRUE(icon->enabled());
  g.Step();
  // The target is 10 straight ahead at camera height, so the marker sits at the screen's centre,
  // (960, 540).
  EXPECT_EQ(label->text(), "10");
  EXPECT_NEAR(Marker().x, 960.f, 0.05f);
  EXPECT_NEAR(Marker().y, 540.f, 0.05f);
}

// The table walks across the rounding limits: 2.5 and 1.5 both become 2 and keep the hint, while
// 1.49 becomes 1 and ends it.
TEST_F(HintsTest, DistancesRoundHalvesToEvenAndOneOrLessEndsTheHint) {
  struct Case {
    float distance;
    const char* label;  // "" once the hint has ended
    bool stillShown;
  };
  const Case cases[] = {
      {3.7f, "4", true}, {2.5f, "2", true}, {1.5f, "2", true},  // 1.5 → 2: the hint goes on
      {1.49f, "", false}, {1.f, "", false}, {0.5f, "", false},  // 0.5 → 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    target->SetPosition({0.f, 0.f, c.distance});
    // Requested again for each row, since a row that ended the hint would otherwise leave the next
    // one idle.
    hint->ShowHintContent();
    g.Step();
    EXPECT_EQ(label->text(), c.label) << "the last distance is never seen";
    EXPECT_EQ(icon->enabled(), c.stillShown);
    EXPECT_EQ(hint->ShowingHint(), c.stillShown);
  }
}

TEST_F(HintsTest, TheMarkerFollowsTheObjectiveToTheEdgeAndHidesOnArrival) {
  hint->ShowHintContent();
  target->SetPosition({0.f, 0.f, -10.f});  // behind the camera: inverted to the centre, then pinned
  g.Step();
  // Neither coordinate of the inverted centre is larger, so both are pinned and the marker lands
  // in a corner, 100 pixels inside each edge.
  EXPECT_NEAR(Marker().x, 1820.f, 0.05f);
  EXPECT_NEAR(Marker().y, 980.f, 0.05f);
  // The distance has no sign: 10 behind reads the same as 10 ahead.
  EXPECT_EQ(label->text(), "10");

  target->SetPosition({0.f, 0.f, 1.2f});  // arrived
  g.Step();
  EXPECT_FALSE(icon->enabled());
  EXPECT_EQ(label->text(), "");
  // Taken after arrival, to show that moving the target to 30 no longer moves the marker.
  const glm::vec2 last = Marker();
  target->SetPosition({0.f, 0.f, 30.f});
  g.Step(3);
  EXPECT_EQ(label->text(), "") << "idle again until the next request";
  EXPECT_EQ(Marker(), last);
}

TEST_F(HintsTest, AnObjectiveWithoutAPlaceFreezesTheMarkerWithTheIconShown) {
  hint->ShowHintContent();
  g.Step();
  const glm::vec2 before = Marker();
  g.Get<QuestManager>("/Quests").UpdateQuestPosition(nullptr);
  // Moved while there is no place to track, so a hint that still followed the target would give
  // itself away by a changed label or marker.
  target->SetPosition({5.f, 0.f, 3.f});
  g.Step(3);
  EXPECT_EQ(Marker(), before);
  EXPECT_EQ(label->text(), "10");
  EXPECT_TRUE(icon->enabled());
  EXPECT_EQ(g.Get<engine::Text>("/Canvas/Quest").text(), "Find the key");

  g.Get<QuestManager>("/Quests").UpdateQuestPosition(target);  // tracking resumes
  g.Step();
  // The target is now at (5, 0, 3), and √34 ≈ 5.83 rounds to 6.
  EXPECT_EQ(label->text(), "6");
}

TEST_F(HintsTest, ANewRequestReadsTheQuestManagerAgain) {
  hint->ShowHintContent();
  g.Step();
  g.world.Destroy(g.Find("/Quests"));
  g.Step(2);
  EXPECT_EQ(label->text(), "10") << "the old manager's objective is gone: nothing tracked";
  // The new manager's objective is 4 away and the old target is still 10 away, so the label tells
  // which of them the request used.
  g.Load(R"(objects:
  - name: Other
    transform: {position: [0, 0, 4]}
  - name: Quests2
    active: false
    components: [{type: QuestManager, quest: "Run", currentQuestPosition: /Other}]
)");
  hint->ShowHintContent();  // inactive managers count too
  g.Step();
  EXPECT_EQ(label->text(), "4");
}

TEST_F(HintsTest, WithoutAQuestManagerThereIsNoHint) {
  g.world.Destroy(g.Find("/Quests"));
  g.Step();
  // Cleared after the manager is gone, so the count below starts with the request.
  g.log.Clear();
  hint->ShowHintContent();
  EXPECT_FALSE(icon->enabled());
  EXPECT_FALSE(hint->ShowingHint());
  EXPECT_TRUE(analytics.events().empty()) << "nothing was displayed";
  EXPECT_EQ(g.log.errors().size(), 1u);
  g.Step(5);
  // Each frame runs one physics step, so an error per step would have raised the count from 1 to
  // 6.
  EXPECT_EQ(g.log.errors().size(), 1u) << "no error every physics step";
}

TEST_F(HintsTest, AButtonRequestsTheHint) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("HintsDisplay");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindMethod("ShowHintContent"), nullptr);
  // Called by name through the type registry, with an empty value because the method takes no
  // argument.
  type->FindMethod("ShowHintContent")->call(*hint, engine::Value{});
  EXPECT_TRUE(hint->ShowingHint());
  EXPECT_NE(type->FindField("padding"), nullptr);
  EXPECT_NE(type->FindField("infoText"), nullptr);
}

}  // namespace
