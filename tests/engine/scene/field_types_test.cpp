/*
 * Loads scenes that set the fields of Probe from YAML and reads the values back from the live
 * component. One test covers each kind of field in its usual spelling, another the alternative
 * spellings, and a third the order of field setting and creation hooks. The last two compare
 * Probe, whose values are plain fields, with Dial, whose values go through setters, and expect the
 * same values and errors from both.
 */
#include "engine/core/transform.h"
#include "engine/math/rotations.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_types.h"

#include <gtest/gtest.h>

namespace scene_test {
namespace {

using engine::LoadErrors;
using engine::SceneLoader;

TEST(SceneFields, EveryFieldKindIsWrittenAndReadsBack) {
  SceneWorld sw;
  sw.assets.Write("data/tuning.asset.yaml", "type: Tuning\ngravity: -9.5\nlevels: [one, two]\n");
  LoadErrors errors;
  // The probe refers to its own object, to a Light on it and to its transform, so references must
  // be resolved after the object and its components exist.
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Thing
    tag: Player
    layer: 3
    transform: {position: [1, 2, 3], rotation: [0, 90, 0], scale: [2, 2, 2]}
    components:
      - type: Light
        intensity: 4
      - type: Probe
        enabled: false
        flag: true
        count: -7
        speed: 2.5
        weight: 1e-3
        label: "null"
        v2: [1, 2]
        v3: {x: 1, z: 3}
        v4: [1, 2, 3, 4]
        rot: [90, 0, 0]
        tint: "#FF800080"
        mood: Angry
        other: /Thing
        light: /Thing
        pivot: /Thing
        tuning: asset:data/tuning.asset.yaml
        samples: [0.5, 1, 1.5]
        targets: [/Thing, ""]
        spots:
          - {at: [1, 1, 1], label: a, codes: [1, 2]}
          - {label: b}
        spot: {label: solo, codes: []}
)", "fields.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  engine::GameObject* go = scene->roots().front().get();
  EXPECT_EQ(go->tag(), "Player");
  EXPECT_EQ(go->layer(), 3);
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2, 2, 2));
  // Rotations are written as Euler angles in degrees but held as quaternions, so they are compared
  // with a tolerance.
  EXPECT_NEAR(go->transform().localEulerAngles().y, 90.f, 1e-3f);

  auto* p = go->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->enabled());
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_DOUBLE_EQ(p->weight, 1e-3);
  // The quotes matter: a bare null would be read as no value, not as this text.
  EXPECT_EQ(p->label, "null");
  EXPECT_EQ(p->v2, glm::vec2(1, 2));
  // The component left out, y, keeps the field's starting value of 0.
  EXPECT_EQ(p->v3, glm::vec3(1, 0, 3));
  EXPECT_EQ(p->v4, glm::vec4(1, 2, 3, 4));
  EXPECT_NEAR(engine::Rotations::EulerAngles(p->rot).x, 90.f, 1e-3f);
  EXPECT_FLOAT_EQ(p->tint.r, 1.f);
  // Two hex digits a channel in the order r, g, b, a: #FF800080 gives 255, 128, 0 and 128, so g
  // and a are 128 / 255, about 0.502.
  EXPECT_NEAR(p->tint.g, 128.f / 255.f, 1e-6f);
  EXPECT_FLOAT_EQ(p->tint.b, 0.f);
  EXPECT_NEAR(p->tint.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->other.get(), go);
  // The path names only the object; the field's type decides which of its components is taken.
  EXPECT_EQ(p->light.get(), go->GetComponent<Light>());
  EXPECT_FLOAT_EQ(p->light->intensity, 4.f);
  EXPECT_EQ(p->pivot.get(), &go->transform());
  ASSERT_TRUE(p->tuning);
  EXPECT_FLOAT_EQ(p->tuning->gravity, -9.5f);
  EXPECT_EQ(p->tuning->levels, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(p->samples, (std::vector<float>{0.5f, 1.f, 1.5f}));
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[0].get(), go);
  // An empty path is a null reference that still holds its place in the list, so the size stays 2.
  EXPECT_FALSE(p->targets[1]);
  ASSERT_EQ(p->spots.size(), 2u);
  EXPECT_EQ(p->spots[0].at, glm::vec3(1, 1, 1));
  EXPECT_EQ(p->spots[0].codes, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->spots[1].label, "b");
  EXPECT_EQ(p->spot.label, "solo");
  EXPECT_TRUE(p->spot.codes.empty());
}

// Other spellings of the same values.
TEST(SceneFields, AlternativeSpellings) {
  struct Case {
    const char* field;
    const char* yaml;
    std::function<bool(const Probe&)> check;
  };
  // An enum also takes its number, and `~` empties a text, list or reference. A colour map changes
  // only the channels it names: {r: 0, b: 0} leaves g and a at 1.
  const Case cases[] = {
      {"mood", "5", [](const Probe& p) { return p.mood == Mood::Angry; }},
      {"tint", "[0, 1, 0]", [](const Probe& p) { return p.tint == engine::Color::green; }},
      {"tint", "{r: 0, b: 0}", [](const Probe& p) { return p.tint == engine::Color{0, 1, 0, 1}; }},
      {"flag", "yes", [](const Probe& p) { return p.flag; }},
      {"count", "+12", [](const Probe& p) { return p.count == 12; }},
      {"label", "~", [](const Probe& p) { return p.label.empty(); }},
      {"samples", "~", [](const Probe& p) { return p.samples.empty(); }},
      {"other", "~", [](const Probe& p) { return !p.other; }},
  };
  // One field for each load, so a failure points at a single spelling.
  for (const Case& c : cases) {
    SceneWorld sw;
    LoadErrors errors;
    const std::string yaml = std::string("objects:\n  - name: A\n    components:\n      - type: Probe\n        ") +
                             c.field + ": " + c.yaml + "\n";
    auto* scene = SceneLoader::LoadText(sw.w.world(), yaml, "alt.scene.yaml", errors);
    ASSERT_NE(scene, nullptr) << c.field << " " << c.yaml << "\n" << Describe(errors);
    EXPECT_TRUE(c.check(*scene->roots().front()->GetComponent<Probe>())) << c.field << ": " << c.yaml;
  }
}

TEST(SceneFields, FieldsAreSetBeforeActivationAndActivationRunsInPreOrder) {
  SceneWorld sw;
  LoadErrors errors;
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: A
    components: [{type: Probe, count: 1}]
    children:
      - name: B
        components: [{type: Probe, count: 2}]
      - name: Off
        active: false
        components: [{type: Probe, count: 3}]
  - name: C
    components: [{type: Probe, count: 4}]
)", "order.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  // The count in each OnCreate line proves that the fields were set before the hook ran. B comes
  // before C because a tree is finished before the next root starts. Off is inactive, so neither
  // of its hooks runs.
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"OnCreate A count=1", "OnEnable A", "OnCreate B count=2",
                                                        "OnEnable B", "OnCreate C count=4", "OnEnable C"}));
  // The inactive object is still created and in its place; it just has not run.
  EXPECT_FALSE(scene->roots()[0]->children()[1]->activeSelf());
}

// A property (written through its setter) reads every plain kind as a field does: the same
// spellings give the same value, the same mistakes the same error, and a partial vector changes
// only the parts it names of what the property held.
TEST(SceneFields, PropertiesReadEveryPlainKindAsFieldsDo) {
  struct Case {
    const char* field;
    const char* yaml;
    // A part of the reason expected from Probe; Dial must then give exactly the same reason.
    const char* error;  // null: reads
  };
  const Case cases[] = {
      {"flag", "false", nullptr},
      {"flag", "maybe", "expected"},
      {"count", "-7", nullptr},
      {"count", "2.5", "expected"},
      {"speed", "2.5", nullptr},
      {"weight", "1e-3", nullptr},
      {"label", "\"null\"", nullptr},
      {"label", "~", nullptr},
      {"v2", "[1, 2]", nullptr},
      {"v3", "[1, 2]", "expected 3 numbers"},
      {"v3", "{x: 1, w: 2}", "unknown component"},
      {"v4", "[1, 2, 3, 4]", nullptr},
      {"rot", "[90, 0, 0]", nullptr},
      {"rot", "{y: 45}", nullptr},
      {"tint", "\"#FF800080\"", nullptr},
      {"tint", "[1, 0.5, 0]", nullptr},
      {"tint", "\"#GG0000\"", "expected a colour"},
      {"mood", "Calm", nullptr},
      {"mood", "0", nullptr},
      {"mood", "Sulky", "Sulky"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + ": " + c.yaml);
    SceneWorld sw;
    // Index 0 holds the result for Probe and 1 the one for Dial. A load that succeeds leaves its
    // error empty, which is how the checks below tell the two outcomes apart.
    engine::Value read[2];
    std::string error[2];
    const char* types[2] = {"Probe", "Dial"};
    for (int k = 0; k < 2; ++k) {
      LoadErrors errors;
      const std::string yaml = std::string("objects:\n  - name: X\n    components:\n      - type: ") + types[k] + "\n        " +
                               c.field + ": " + c.yaml + "\n";
      auto* scene = SceneLoader::LoadText(sw.w.world(), yaml, "kinds.scene.yaml", errors);
      if (!scene) {
        ASSERT_FALSE(errors.empty());
        error[k] = errors.front().reason;
        continue;
      }
      // The object has a transform besides what the scene lists, so the component under test is
      // taken from the end of the list.
      engine::Component* comp = scene->roots().front()->components().back().get();
      // Reading through the type's field table works the same way for a field and a property, so
      // one piece of code serves both classes.
      const engine::FieldInfo* f = comp->GetType().FindField(c.field);
      ASSERT_NE(f, nullptr);
      read[k] = f->GetValue(static_cast<engine::Object*>(comp));
    }
    if (c.error) {
      EXPECT_NE(error[0].find(c.error), std::string::npos) << error[0];
      // Compared in full, so the wording may not depend on which way the value is stored.
      EXPECT_EQ(error[1], error[0]);
    } else {
      EXPECT_TRUE(error[0].empty() && error[1].empty()) << error[0] << error[1];
      EXPECT_EQ(read[1], read[0]);
    }
  }
}

TEST(SceneFields, APartialVectorKeepsThePartsItLeavesOut) {
  SceneWorld sw;
  LoadErrors errors;
  // Probe's vectors start at 0 and Dial's at 3, so the parts left out show where they came from.
  // For Dial, {y: 5} must give (3, 5, 3): the current value is read first, y is replaced and the
  // whole vector goes to the setter. Starting from zero would give (0, 5, 0).
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: X
    components:
      - {type: Probe, v3: {y: 5}}
      - {type: Dial, v3: {y: 5}, v4: {w: 1}}
)", "partial.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  EXPECT_EQ(scene->roots().front()->GetComponent<Probe>()->v3, glm::vec3(0, 5, 0));
  EXPECT_EQ(scene->roots().front()->GetComponent<Dial>()->v3(), glm::vec3(3, 5, 3));
  EXPECT_EQ(scene->roots().front()->GetComponent<Dial>()->v4(), glm::vec4(3, 3, 3, 1));
}

}  // namespace
}  // namespace scene_test
