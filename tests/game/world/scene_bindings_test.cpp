// The world's operations as scenes bind them: by name, with the argument kind choosing the
// overload (Toggle() and Toggle(bool)), and fields written from scene text.
#include "game/world/texture_uv_offset.h"
#include "game/world/toggle_event.h"
#include "game_world.h"

#include <gtest/gtest.h>

namespace world_test {
namespace {

TEST(WorldSceneBindingsTest, HooksCallTheOverloadTheirArgumentNames) {
  GameWorld w;
  // A failed load ends the test here, so the unchecked Find and GetComponent dereferences below
  // run only on a loaded scene.
  ASSERT_TRUE(w.Load(R"(
objects:
  - name: Switch
    components:
      - {type: ToggleEvent, isOn: false}
  - name: Flip
    components:
      - type: ToggleEvent
        onToggle: {target: /Switch, call: ToggleEvent.Toggle}
  - name: SetOn
    components:
      - type: ToggleEvent
        onToggle: {target: /Switch, call: ToggleEvent.Toggle, arg: true}
  - name: River
    components:
      - {type: MeshRenderer, primitive: Plane}
      - {type: TextureUVOffset, scrollOfset: [0.5, -0.25]}
)")) << w.failure;
  auto* target = w.Find("/Switch")->GetComponent<ZENKTOOLS::Gameplay::EventSystem::ToggleEvent>();
  auto* flip = w.Find("/Flip")->GetComponent<ZENKTOOLS::Gameplay::EventSystem::ToggleEvent>();
  auto* setOn = w.Find("/SetOn")->GetComponent<ZENKTOOLS::Gameplay::EventSystem::ToggleEvent>();
  // Flip's hook carries no argument, so Switch goes false, true, false over the two calls; the
  // second check rules out a binding that merely sets it on.
  flip->Toggle();
  EXPECT_TRUE(target->isOn) << "Toggle() inverted it";
  flip->Toggle();
  EXPECT_FALSE(target->isOn);
  // Switch is off again at this point, so two inverting calls would end at false; ending at true
  // shows that the bool argument picked the other overload.
  setOn->Toggle();
  setOn->Toggle();
  EXPECT_TRUE(target->isOn) << "Toggle(true) twice leaves it on";
  // Exact equality works because 0.5 and -0.25 have exact binary float values.
  EXPECT_EQ(w.Find("/River")->GetComponent<vesk::TextureUVOffset>()->scrollOfset, glm::vec2(0.5f, -0.25f));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace world_test
