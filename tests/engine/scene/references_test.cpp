/*
 * Loads small scenes from text and checks what the paths in them became: object, transform and
 * component pointers in Probe fields, and the targets and arguments of hook bindings. Expected
 * objects are reached by walking roots and children by index, so the comparison does not rest on
 * path lookup itself. Bound calls are observed through the Probe journal, which all probes share
 * and which is therefore cleared just before a hook is invoked.
 */
#include "engine/core/transform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

namespace scene_test {
namespace {

using engine::LoadErrors;
using engine::SceneLoader;

// Two siblings share the name Twin, so an index tells them apart: Twin[0] is the first and Twin[1]
// the second.
TEST(SceneReferences, PathsOfEveryForm) {
  SceneWorld sw;
  sw.assets.Write("templates/lamp.template.yaml", R"(
name: Lamp
components: [{type: Light, intensity: 7}]
children:
  - name: Bulb
    components: [{type: Light, intensity: 9}]
)");
  LoadErrors errors;
  // Paths may point forward: the second Twin refers to /Room/Lamp2/Bulb before the entry that
  // creates Lamp2. That object is found by the instance's name, not by the template's name Lamp.
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Room
    children:
      - name: Twin
      - name: Twin
        components:
          - type: Probe
            other: ../Twin[0]
            pivot: ./Kid
            targets: [/Room, ., "../Twin[1]", /Room/Lamp2/Bulb, ./Kid/..]
            light: /Room/Lamp2/Bulb
        children:
          - name: Kid
      - template: templates/lamp.template.yaml
        name: Lamp2
  - name: Later
    components:
      - type: Probe
        other: /Room/Twin[1]/Kid
        light: /Room/Lamp2
)", "refs.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  engine::GameObject* room = scene->roots()[0].get();
  engine::GameObject* first = room->children()[0].get();
  // This object holds the Probe, so `.`, `../Twin[1]` and `./Kid/..` must all lead back to it.
  engine::GameObject* second = room->children()[1].get();
  engine::GameObject* bulb = room->children()[2]->children()[0].get();
  auto* p = second->GetComponent<Probe>();
  EXPECT_EQ(p->other.get(), first);
  // The path names an object, but the field holds a transform, so Kid's transform is stored.
  EXPECT_EQ(p->pivot.get(), &second->children()[0]->transform());
  ASSERT_EQ(p->targets.size(), 5u);
  EXPECT_EQ(p->targets[0].get(), room);
  EXPECT_EQ(p->targets[1].get(), second);
  EXPECT_EQ(p->targets[2].get(), second);
  EXPECT_EQ(p->targets[3].get(), bulb);
  EXPECT_EQ(p->targets[4].get(), second);
  // Component-typed references take the first component of that type, inside a template instance too.
  EXPECT_FLOAT_EQ(p->light->intensity, 9.f);
  auto* later = scene->roots()[1]->GetComponent<Probe>();
  EXPECT_EQ(later->other.get(), second->children()[0].get());
  // The intensities identify the light that was found: 7 is on the template's root, 9 on its Bulb.
  EXPECT_FLOAT_EQ(later->light->intensity, 7.f);
}

TEST(SceneReferences, BindingsWithAndWithoutArgumentsRunThroughTheHook) {
  SceneWorld sw;
  LoadErrors errors;
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Button
    components:
      - type: Probe
        onFire:
          - {target: /Door, call: Probe.Fire}
          - {target: /Door, call: Probe.Add, arg: 3}
          - {target: /Door, call: Probe.Say, arg: hello}
          - {target: /Door, call: Probe.Point, arg: /Lamp}
          - {target: /Door, call: GameObject.SetActive, arg: false}
        onCount: {target: /Door, call: Probe.Add}
  - name: Door
    components: [{type: Probe}]
  - name: Lamp
    components: [{type: Light}]
)", "hooks.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  auto* button = scene->roots()[0]->GetComponent<Probe>();
  Probe::Journal().clear();
  // Invoked before onFire because the last onFire binding deactivates Door. The binding has no
  // written argument, so Add receives the hook's 11, while the one under onFire keeps its own 3.
  button->onCount.Invoke(11);
  button->onFire.Invoke();
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"Add Door 11", "Fire Door", "Add Door 3", "Say Door hello",
                                                        "Point Lamp"}));
  // SetActive leaves no journal entry, so its effect is checked on the object.
  EXPECT_FALSE(scene->roots()[1]->activeSelf());
  EXPECT_EQ(button->onFire.bindings()[1].description, "/Door Probe.Add");
}

TEST(SceneReferences, TemplatePathsStartAtTheTemplateRoot) {
  SceneWorld sw;
  sw.assets.Write("templates/switch.template.yaml", R"(
name: Switch
components:
  - type: Probe
    other: /
    light: /Lamp
    onFire: {target: /Lamp/.., call: Probe.Fire}
children:
  - name: Lamp
    components: [{type: Light}]
)");
  LoadErrors errors;
  // The root object Lamp is a decoy without a Light: a template's /Lamp resolved from the scene
  // root would end there.
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Lamp
  - template: templates/switch.template.yaml
    name: A
  - template: templates/switch.template.yaml
    name: B
)", "scoped.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  // Index 0 is the decoy; the instances A and B follow at 1 and 2, and each must refer to its own
  // objects.
  for (int i : {1, 2}) {
    engine::GameObject* root = scene->roots()[static_cast<std::size_t>(i)].get();
    auto* p = root->GetComponent<Probe>();
    EXPECT_EQ(p->other.get(), root);
    EXPECT_EQ(p->light.get(), root->children()[0]->GetComponent<Light>());
    Probe::Journal().clear();
    p->onFire.Invoke();
    // /Lamp/.. goes down to the child and back up to the instance root, giving "Fire A" and then
    // "Fire B".
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"Fire " + root->name()}));
  }
}

}  // namespace
}  // namespace scene_test
