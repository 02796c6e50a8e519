// End to end on a small level: a corridor with three doors, a quest chain of three steps that
// trigger volumes advance as the player walks into them, the hint, and the path line.
#include "engine/core/type_builder.h"
#include "engine/input/input_script.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/guidance/hints_display.h"
#include "game/guidance/map_path_creator.h"
#include "game/guidance/quest_manager.h"
#include "guidance_world.h"
#include "kits/fpkit/first_person_controller.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using guidance_testing::GuidanceWorld;

// A trigger volume that raises its hook when the player walks into it.
class StepTrigger : public engine::Behaviour {
  // The reflected name lets the level's YAML create this class as a component, once SetUp has
  // registered its `onEnter` field.
  VESK_TYPE(StepTrigger, engine::Behaviour)
  engine::Hook<> onEnter;
  // The tag check keeps other colliders from completing a quest step; the level tags its Player
  // object to match.
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag("Player")) onEnter.Invoke();
  }
};

// A door's trigger volume, which completes step n, and the objective's place at the door.
std::string Door(int n, float z) {
  // `n` ties a volume to its quest step by path: `Door(1, 8.f)` makes Door1 and Target1 at z 8,
  // and entering Door1 completes `/Steps/Step1`.
  const std::string step = "/Steps/Step" + std::to_string(n);
  // The box is centred at y 1 and is 2 high, so it stands on the floor, and it is 1 deep: the door
  // at z 8 is entered from z 7.5.
  std::string out = "  - name: Door" + std::to_string(n) + "\n    transform: {position: [0, 1, " + std::to_string(z) +
                    "]}\n    components:\n      - {type: BoxCollider, isTrigger: true, size: [6, 2, 1]}\n" +
                    "      - type: StepTrigger\n        onEnter: {target: " + step + ", call: QuestData.QuestComplete}\n";
  // The target lies on the floor at the door's foot, below the player's eyes, which is why the
  // marker is expected under the screen's centre when looking straight ahead.
  out += "  - name: Target" + std::to_string(n) + "\n    transform: {position: [0, 0, " + std::to_string(z) + "]}\n";
  return out;
}

// The parts are joined as one YAML list, so the door text must keep the two-space indent of the
// root objects. That makes the doors and targets roots, reachable by paths such as `/Target2`. The
// floor's top is at y 0 and it runs from z -30 to 30, which leaves room beyond the last door.
std::string Level() {
  std::string s = R"(objects:
  - name: Nav
    components: [{type: NavMeshSurface}]
    children:
      - name: Floor
        transform: {position: [0, -0.5, 0]}
        components: [{type: BoxCollider, size: [12, 1, 60]}, {type: NavMeshSource}]
  - name: Managers
    components: [{type: InputManager}, {type: InteractionManager}]
  - name: Player
    tag: Player
    transform: {position: [0, 1.05, 0]}
    components:
      - {type: CharacterController}
      - {type: FirstPersonController, cameraPivot: ./Main Camera}
    children:
      - name: Main Camera
        tag: MainCamera
        transform: {position: [0, 0.6, 0]}
        components: [{type: Camera}]
)";
  s += Door(1, 8.f) + Door(2, 16.f) + Door(3, 24.f);
  // Steps 1 and 2 set the next text and then move the objective to the following target. Step 3
  // sets a text and hides the line but gives no new place, so the quest manager is left pointing
  // at Target3.
  s += R"(  - name: Steps
    children:
      - name: Step1
        components:
          - type: QuestData
            onCompleteEvent:
              - {target: /Steps/Step1, call: QuestData.UpdateQuest, arg: "Reach the hall"}
              - {target: /Steps/Step1, call: QuestData.UpdateQuestPosition, arg: /Target2}
      - name: Step2
        components:
          - type: QuestData
            onCompleteEvent:
              - {target: /Steps/Step2, call: QuestData.UpdateQuest, arg: "Find the way out"}
              - {target: /Steps/Step2, call: QuestData.UpdateQuestPosition, arg: /Target3}
      - name: Step3
        components:
          - type: QuestData
            onCompleteEvent:
              - {target: /Steps/Step3, call: QuestData.UpdateQuest, arg: "You made it out"}
              - {target: /PathLine, call: mapPathCreator.HideLine}
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - template: templates/quest_line.template.yaml
        components: [{type: QuestManager, quest: "Walk to the first door", currentQuestPosition: /Target1}]
      - template: templates/hint.template.yaml
  - template: templates/path_line.template.yaml
    components: [{type: mapPathCreator, endTransform: /Target3}]
)";
  return s;
}

class GuidanceEndToEnd : public ::testing::Test {
 protected:
  // StepTrigger must be registered before the load, because the level names it as a component
  // type. The pointers are looked up after three frames, and `Get` throws on a wrong path or
  // component, so no test starts with a null one.
  void SetUp() override {
    engine::Register<StepTrigger>().Field("onEnter", &StepTrigger::onEnter);
    g.Load(Level());
    g.Step(3);
    controller = &g.Get<fpkit::FirstPersonController>("/Player");
    questText = &g.Get<engine::Text>("/Canvas/QuestLine/Text");
    hint = &g.Get<vesk::HintsDisplay>("/Canvas/Hint/Indicator");
    icon = &g.Get<engine::Image>("/Canvas/Hint/Indicator");
    label = &g.Get<engine::Text>("/Canvas/Hint/Indicator/Distance");
    guide = &g.Get<engine::LineRenderer>("/PathLine/Guide");
  }
  // Screen position in pixels, on the 1920 × 1080 screen that GuidanceWorld sets.
  [[nodiscard]] glm::vec2 Marker() const {
    const glm::vec3 p = hint->transform().position();
    return {p.x, p.y};
  }

  GuidanceWorld g;
  // Built from `g.world`, so it has to stay declared after `g`.
  engine::InputScript input{g.world};
  // These point at components owned by the world and last as long as the loaded level.
  fpkit::FirstPersonController* controller = nullptr;
  engine::Text* questText = nullptr;
  vesk::HintsDisplay* hint = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* label = nullptr;
  engine::LineRenderer* guide = nullptr;
};

TEST_F(GuidanceEndToEnd, WalkingThroughThreeDoorsAdvancesTheQuestWithTheHintAndThePathLine) {
  ASSERT_EQ(questText->text(), "Walk to the first door");
  ASSERT_TRUE(g.log.errors().empty()) << g.log.errors().front();

  // Facing away from the first door, the hint button shows the indicator pinned to an edge.
  controller->SetLook(180.f);
  g.Get<engine::Button>("/Canvas/Hint/HintButton").onClick.Invoke();
  g.Step();
  EXPECT_TRUE(icon->enabled());
  // From about 1.05 above the floor to a point 8 ahead on it is √(64 + 1.1) ≈ 8.07, shown as 8.
  EXPECT_EQ(label->text(), "8");
  const glm::vec2 m = Marker();
  // Pinning keeps the marker 100 pixels inside the screen: 1920 - 100 = 1820 and 1080 - 100 = 980.
  // A pinned coordinate is set to the limit itself, so exact comparison works.
  const bool onEdge = m.x == 100.f || m.x == 1820.f || m.y == 100.f || m.y == 980.f;
  EXPECT_TRUE(onEdge) << "marker at (" << m.x << ", " << m.y << ")";
  // Straight behind and below the eyes: inverted to (0.5, under 0.5), so x is the larger and
  // goes to the right edge.
  EXPECT_EQ(m.x, 1820.f);

  // Turn round and walk down the corridor.
  controller->SetLook(0.f);
  g.Step();
  EXPECT_NEAR(Marker().x, 960.f, 1.f) << "in view now, straight ahead";
  EXPECT_LT(Marker().y, 540.f) << "below the horizon: the door's foot";
  // The key is never released, so the player keeps walking through all the frames below.
  input.PressKey(engine::Key::W);

  // Starts with the opening text, so a size of 4 means that all three steps have changed it.
  std::vector<std::string> objectives{questText->text()};
  bool hintHiddenBeforeTheFirstDoor = false;
  float farthestLag = 0.f;
  // The 600 frames are 12 seconds, a limit that stops the loop if a door fails to advance the
  // quest. The last volume begins at z 23.5, so about 2 units a second are enough.
  for (int frame = 0; frame < 600 && objectives.size() < 4; ++frame) {
    g.Step();
    if (questText->text() != objectives.back()) objectives.push_back(questText->text());
    // The hint ends at a distance of 1.5, which from 1.05 up is about z 6.9, before the player's
    // centre reaches the volume at 7.5. Requiring a size of 1 makes sure that arrival, and not the
    // new objective, hid it.
    if (objectives.size() == 1 && !icon->enabled() && label->text().empty()) hintHiddenBeforeTheFirstDoor = true;
    if (guide->positionCount() >= 2) {
      // The path line starts under the walking player every frame.
      const glm::vec3 start = guide->GetPosition(0);
      const glm::vec3 feet = controller->position();
      // Height is left out, as the question is whether the line starts under the player. Keeping
      // the maximum makes a single lagging frame count.
      farthestLag = std::max(farthestLag, glm::distance(glm::vec2(start.x, start.z), glm::vec2(feet.x, feet.z)));
    }
  }
  EXPECT_EQ(objectives,
            (std::vector<std::string>{"Walk to the first door", "Reach the hall", "Find the way out", "You made it out"}));
  EXPECT_TRUE(hintHiddenBeforeTheFirstDoor) << "the hint hides once the player is within 1.5 of the objective";
  EXPECT_LT(farthestLag, 0.1f);
  // The volume starts at 23.5, but the player's body has width and touches it before its centre
  // gets there, hence the lower bound.
  EXPECT_GT(controller->position().z, 23.f);

  g.Step();  // the last step hid the line
  EXPECT_EQ(guide->positionCount(), 0);
  // Step 2 set this place, and step 3 left it alone.
  EXPECT_EQ(g.Get<vesk::QuestManager>("/Canvas/QuestLine").currentQuestPosition.get(), &g.Find("/Target3").transform());
  EXPECT_TRUE(g.log.errors().empty()) << g.log.errors().front();
}

TEST_F(GuidanceEndToEnd, TheHintFollowsEachNewObjectiveAfterArriving) {
  g.Get<engine::Button>("/Canvas/Hint/HintButton").onClick.Invoke();
  input.PressKey(engine::Key::W);
  while (questText->text() == "Walk to the first door" && controller->position().z < 20.f) g.Step();
  ASSERT_EQ(questText->text(), "Reach the hall");
  EXPECT_FALSE(hint->ShowingHint()) << "arrived at the first objective";
  // Arriving ended the first hint, and a new objective does not bring it back, so it has to be
  // requested again.
  g.Get<engine::Button>("/Canvas/Hint/HintButton").onClick.Invoke();
  g.Step();
  EXPECT_TRUE(icon->enabled());
  // The second target is at z 16. `nearbyint` in its default mode rounds halves to even, as the
  // label does.
  EXPECT_EQ(label->text(), std::to_string(static_cast<int>(std::nearbyint(
                               glm::distance(controller->position(), glm::vec3(0.f, 0.f, 16.f))))));
}

}  // namespace
