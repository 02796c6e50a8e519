/*
 * Writes the test level as scene YAML by joining text. In the built level the Start button
 * completes Step0, whose events set the next quest text and point the quest at Target1; entering
 * Door1 then completes Step1, and so on to Step3, which sets only the closing text. Doors, steps
 * and targets refer to each other by path, so their numbers and names must stay in agreement.
 */
#include "bot_world.h"

namespace bot_testing {
namespace {

// The trigger is 2 high and centred at height 1, so it reaches from the floor's top at 0 up to 2.
// The target is a separate object at floor height with the same x and z.
std::string Door(int n, float x, float z, bool wired) {
  const std::string step = "/Steps/Step" + std::to_string(n);
  const std::string at = std::to_string(x) + ", 1, " + std::to_string(z);
  std::string out = "  - name: Door" + std::to_string(n) + "\n    transform: {position: [" + at +
                    "]}\n    components:\n      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}\n";
  out += wired ? "      - type: StepTrigger\n        onEnter: {target: " + step + ", call: QuestData.QuestComplete}\n"
               : "      - type: StepTrigger\n";
  out += "  - name: Target" + std::to_string(n) + "\n    transform: {position: [" + std::to_string(x) + ", 0, " +
         std::to_string(z) + "]}\n";
  return out;
}

// The indentation places the step under the children key that Level writes, which is what makes
// the /Steps/Step paths resolve.
std::string Step(int n, const std::string& next, int target) {
  const std::string self = "/Steps/Step" + std::to_string(n);
  std::string s = "      - name: Step" + std::to_string(n) + "\n        components:\n          - type: QuestData\n" +
                  "            onCompleteEvent:\n              - {target: " + self +
                  ", call: QuestData.UpdateQuest, arg: \"" + next + "\"}\n";
  // Target 0 means there is nowhere further to go, so the quest position stays as it was.
  if (target > 0)
    s += "              - {target: " + self + ", call: QuestData.UpdateQuestPosition, arg: /Target" +
         std::to_string(target) + "}\n";
  return s;
}

}  // namespace

std::string Level(const LevelChanges& changes) {
  // The player starts south of a wall across the middle of the room, facing north.
  std::string s = R"(objects:
  - name: Nav
    components: [{type: NavMeshSurface}]
    children:
      - name: Floor
        transform: {position: [0, -0.5, 0]}
        components: [{type: BoxCollider, size: [30, 1, 30]}, {type: NavMeshSource}]
      - name: Wall
        transform: {position: [-1, 1, 0]}
        components: [{type: BoxCollider, size: [16, 2, 0.5]}, {type: NavMeshSource}]
  - name: Managers
    components: [{type: InputManager}, {type: InteractionManager}]
  - name: Player
    tag: Player
    transform: {position: [0, 1.05, -8]}
    components:
      - {type: CharacterController}
      - {type: FirstPersonController, cameraPivot: ./Main Camera}
    children:
      - name: Main Camera
        tag: MainCamera
        transform: {position: [0, 0.6, 0]}
        components: [{type: Camera}]
)";
  // The box spans z 4 to 12 at x 5, across the straight line from Target1 at x 0 to Target2 at x
  // 10. Unlike the floor and wall it has no NavMeshSource.
  if (changes.blocker)
    s += "  - name: Blocker\n    transform: {position: [5, 1, 8]}\n    components: [{type: BoxCollider, size: [0.5, 2, 8]}]\n";
  s += Door(1, 0.f, 8.f, !changes.firstDoorDead) + Door(2, 10.f, 8.f, true) + Door(3, 10.f, -8.f, true);
  s += "  - name: Steps\n    children:\n";
  s += Step(0, "Walk to the first door", 1) + Step(1, "Reach the hall", 2) + Step(2, "Find the way out", 3) +
       Step(3, "You made it out", 0);
  s += R"(  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - template: templates/quest_line.template.yaml
        components: [{type: QuestManager, quest: "Press Start", currentQuestPosition: /Target1}]
      - name: Start
        rect: {anchors: {min: [0.5, 0.5], max: [0.5, 0.5]}, size: [200, 80]}
        components:
          - {type: Image}
          - type: Button
            onClick:
              - {target: /Steps/Step0, call: QuestData.QuestComplete}
              - {target: /Managers, call: InteractionManager.EnablePlayer}
        children:
          - name: Label
            rect: {anchors: {min: [0, 0], max: [1, 1]}, size: [0, 0]}
            components: [{type: Text, raycastTarget: false, text: ")" +
       changes.startLabel + R"("}]
)";
  return s;
}

}  // namespace bot_testing
