/*
 * Writes small YAML templates into a per-test asset folder, builds objects from them through
 * SceneLoader and checks the resulting tree. A scene text can use a template as an entry, a
 * template can nest others, and Instantiate builds one from a path or from a loaded reference.
 * Overrides apply from the inside out, so the outermost file has the last word on a field. Each
 * test makes its own SceneWorld and writes its files before loading, because the asset database
 * reads from that folder.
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

// A door template, a room template holding two doors, a scene overriding both levels.
void WriteNested(const TempAssets& a) {
  // The target path /Hinge counts from the root of this template, so each door built from it
  // should point at its own hinge, wherever the door ends up.
  a.Write("templates/door.template.yaml", R"(
name: Door
components:
  - type: Probe
    count: 1
    label: door
    targets: [/Hinge]
children:
  - name: Hinge
    transform: {position: [0, 1, 0]}
    components: [{type: Light, intensity: 1}]
)");
  // Front changes its Probe in the entry itself, because that component sits on the door's root.
  // The hinge lies one level down, so Back reaches it through an override whose path starts at the
  // door.
  a.Write("templates/room.template.yaml", R"(
name: Room
children:
  - template: templates/door.template.yaml
    name: Front
    components: [{type: Probe, count: 2}]
  - template: templates/door.template.yaml
    name: Back
    active: false
    overrides:
      - path: ./Hinge
        name: BackHinge
        components: [{type: Light, intensity: 5}]
)");
}

TEST(SceneTemplates, NestedTemplatesWithOverridesAtEveryLevel) {
  SceneWorld sw;
  WriteNested(sw.assets);
  LoadErrors errors;
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Marker
  - template: templates/room.template.yaml
    name: Hall
    transform: {position: [10, 0, 0]}
    overrides:
      - path: ./Front
        components: [{type: Probe, label: hall, targets: [/Marker, ./Hinge]}]
      - path: ./Front/Hinge
        active: false
        transform: {position: [0, 3, 0]}
    children:
      - name: Extra
)", "nested.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  // Roots keep the order of the text: Marker is 0 and Hall is 1.
  engine::GameObject* hall = scene->roots()[1].get();
  EXPECT_EQ(hall->name(), "Hall");
  EXPECT_EQ(hall->transform().localPosition(), glm::vec3(10, 0, 0));
  // Front and Back come from the room; Extra, from the scene entry's own children, follows them.
  ASSERT_EQ(hall->childCount(), 3u);
  engine::GameObject* front = hall->GetChild(0);
  engine::GameObject* back = hall->GetChild(1);
  EXPECT_EQ(hall->GetChild(2)->name(), "Extra");

  auto* fp = front->GetComponent<Probe>();
  EXPECT_EQ(front->name(), "Front");
  EXPECT_EQ(fp->count, 2);            // the room's override
  EXPECT_EQ(fp->label, "hall");       // the scene's override
  ASSERT_EQ(fp->targets.size(), 2u);  // replaced whole, with the scene's own paths
  // /Marker is looked up from the scene's roots, while ./Hinge starts at the object being
  // overridden.
  EXPECT_EQ(fp->targets[0].get(), scene->roots()[0].get());
  EXPECT_EQ(fp->targets[1].get(), front->GetChild(0));
  EXPECT_FALSE(front->GetChild(0)->activeSelf());
  EXPECT_EQ(front->GetChild(0)->transform().localPosition(), glm::vec3(0, 3, 0));
  EXPECT_EQ(front->GetComponents<Probe>().size(), 1u);  // overridden, not added

  EXPECT_FALSE(back->activeSelf());
  EXPECT_EQ(back->GetChild(0)->name(), "BackHinge");
  EXPECT_FLOAT_EQ(back->GetChild(0)->GetComponent<Light>()->intensity, 5.f);
  auto* bp = back->GetComponent<Probe>();
  // Front's count of 2 must not leak here. Both doors share one template, and the room overrides
  // the count only on Front.
  EXPECT_EQ(bp->count, 1);
  ASSERT_EQ(bp->targets.size(), 1u);
  EXPECT_EQ(bp->targets[0].get(), back->GetChild(0));  // the door's own "/Hinge"
}

TEST(SceneTemplates, InstantiateBuildsAFreshActiveTreeEachTime) {
  SceneWorld sw;
  WriteNested(sw.assets);
  engine::GameObject& parent = sw.w.Make("Parent");
  // The two calls name the same file, once as a plain path and once with the asset: prefix. The
  // single loaded asset checked below shows that both forms reach one cache entry.
  engine::GameObject* a = SceneLoader::Instantiate(sw.w.world(), "templates/door.template.yaml", &parent);
  engine::GameObject* b = SceneLoader::Instantiate(sw.w.world(), "asset:templates/door.template.yaml");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->parent(), &parent);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(&b->scene(), &sw.w.scene());
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->GetComponent<Probe>()->targets[0].get(), a->GetChild(0));
  EXPECT_EQ(b->GetComponent<Probe>()->targets[0].get(), b->GetChild(0));
  // OnCreate saw the written fields.
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"OnCreate Door count=1", "OnEnable Door",
                                                        "OnCreate Door count=1", "OnEnable Door"}));
  // Both share one template asset.
  EXPECT_EQ(sw.db->loadedCount(), 1u);
  sw.w.Step();
  // No object of this name may remain after a step. The root count is 2 because a hangs below
  // Parent.
  EXPECT_EQ(sw.w->Find("(instantiating)"), nullptr);
  EXPECT_EQ(sw.w.scene().rootCount(), 2u);  // Parent and b
}

TEST(SceneTemplates, AComponentSpawnsFromATemplateReference) {
  SceneWorld sw;
  WriteNested(sw.assets);
  LoadErrors errors;
  auto* scene = SceneLoader::LoadText(sw.w.world(),
                                      "objects:\n  - name: Spawner\n    components:\n"
                                      "      - {type: Probe, prefab: asset:templates/door.template.yaml}\n"
                                      "  - template: templates/door.template.yaml\n",
                                      "spawner.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  auto* spawner = scene->roots()[0]->GetComponent<Probe>();
  ASSERT_TRUE(spawner->prefab);
  EXPECT_EQ(sw.db->loadedCount(), 1u);  // the field and the scene entry share the template
  engine::GameObject* made = SceneLoader::Instantiate(*spawner->prefab, &spawner->gameObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), &spawner->gameObject());
  EXPECT_TRUE(made->activeInHierarchy());
  // The scene also has a root Door with a Hinge of its own, so this checks that the path resolves
  // inside the new copy and not there.
  EXPECT_EQ(made->GetComponent<Probe>()->targets[0].get(), made->GetChild(0));
}

TEST(SceneTemplates, TemplateThatContainsItselfIsRefused) {
  SceneWorld sw;
  sw.assets.Write("templates/loop.template.yaml", "name: Loop\nchildren:\n  - template: templates/loop.template.yaml\n");
  LoadErrors errors;
  EXPECT_EQ(SceneLoader::Instantiate(sw.w.world(), "templates/loop.template.yaml", nullptr, &errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].file, "templates/loop.template.yaml");
  EXPECT_EQ(errors[0].line, 3);
  EXPECT_NE(errors[0].reason.find("contains itself"), std::string::npos) << errors[0].reason;
  // A refused template must leave no half-built root behind, even after the world has stepped.
  sw.w.Step();
  EXPECT_EQ(sw.w.scene().rootCount(), 0u);
  EXPECT_TRUE(Probe::Journal().empty());
}

}  // namespace
}  // namespace scene_test
