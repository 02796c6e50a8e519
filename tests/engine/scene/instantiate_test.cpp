// New trees at a place before they run, copies of live objects, and destruction after a delay.
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template.h"
#include "scene_test_types.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace scene_test {
namespace {

using engine::LoadErrors;
using engine::SceneLoader;

// Writes where it stands when its creation hooks run.
class Placed : public engine::Behaviour {
  VESK_TYPE(Placed, engine::Behaviour)
 public:
  // One log shared by all instances and all tests, so each check clears it just before the action
  // it looks at.
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  // Records only the name, as the tests of destruction care about when it happens and not where.
  void OnDestroy() override { Seen().push_back(gameObject().name() + " OnDestroy"); }

 private:
  void Note(const char* hook) {
    // Rounded so that -0.0 reads as 0.0.
    auto round = [](glm::vec3 v) { return glm::round(v * 10.f) / 10.f + glm::vec3(0.f); };
    const glm::vec3 p = round(transform().position());
    const glm::vec3 f = round(transform().forward());
    // A line reads like "Crate OnCreate at (1.0, 2.0, 3.0) facing (-1.0, 0.0, 0.0)", with both
    // vectors in world space. One decimal is enough to hide the rounding errors of the rotations.
    Seen().push_back(fmt::format("{} {} at ({:.1f}, {:.1f}, {:.1f}) facing ({:.1f}, {:.1f}, {:.1f})", gameObject().name(),
                                 hook, p.x, p.y, p.z, f.x, f.y, f.z));
  }
};

// Has to run before a scene or template that names Placed is loaded, since the loader finds types
// by their registered name.
void RegisterPlaced() {
  RegisterTestTypes();
  engine::Register<Placed>();
}

TEST(Instantiate, TemplatesAndCopiesArePlacedBeforeTheirCreationHooksRun) {
  RegisterPlaced();
  SceneWorld sw;
  // The Lid sits one unit above the crate, which shows that children move along with the root.
  sw.assets.Write("templates/crate.template.yaml", "name: Crate\ncomponents: [{type: Placed}]\n"
                                                   "children: [{name: Lid, transform: {position: [0, 1, 0]}}]\n");
  LoadErrors errors;
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Shelf
    transform: {position: [10, 0, 0], rotation: [0, 90, 0]}
  - name: Live
    transform: {position: [0, 0, 5]}
    components: [{type: Placed}]
)", "place.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  engine::GameObject* shelf = scene->roots()[0].get();
  engine::GameObject* live = scene->roots()[1].get();
  std::string reason;
  auto* crate = sw.db->LoadTemplate("templates/crate.template.yaml", errors, reason);
  ASSERT_NE(crate, nullptr) << reason;
  // A turn of -90 degrees about y takes forward from (0, 0, 1) to (-1, 0, 0).
  const glm::quat facingLeft = engine::Rotations::Euler({0.f, -90.f, 0.f});
  struct Case {
    const char* what;
    std::function<engine::GameObject*()> make;
    std::string seen;  // what its OnCreate saw; OnEnable sees the same
    glm::vec3 lid;     // the child's world position afterwards
  };
  // A pose that is passed in is a world pose, even under a parent: below the turned Shelf the
  // crate still stands at (10, 0, 2) facing +z. Without a pose, a copy under a parent keeps its
  // local one: Live's (0, 0, 5), turned by Shelf's 90 degrees, becomes (5, 0, 0), and Shelf's own
  // 10 brings it to x = 15. The copies have no child, so their lid is left empty.
  const Case cases[] = {
      {"template at the root", [&] { return SceneLoader::Instantiate(*crate, nullptr, {1, 2, 3}, facingLeft); },
       "at (1.0, 2.0, 3.0) facing (-1.0, 0.0, 0.0)", {1, 3, 3}},
      {"template under a turned parent",
       [&] { return SceneLoader::Instantiate(*crate, shelf, {10, 0, 2}, glm::quat(1, 0, 0, 0)); },
       "at (10.0, 0.0, 2.0) facing (0.0, 0.0, 1.0)", {10, 1, 2}},
      {"copy at the root", [&] { return SceneLoader::Instantiate(*live, nullptr, {4, 0, 0}, facingLeft); },
       "at (4.0, 0.0, 0.0) facing (-1.0, 0.0, 0.0)", {}},
      {"copy keeping the original's world pose", [&] { return SceneLoader::Instantiate(*live); },
       "at (0.0, 0.0, 5.0) facing (0.0, 0.0, 1.0)", {}},
      {"copy under a parent keeps its local pose", [&] { return SceneLoader::Instantiate(*live, shelf); },
       "at (15.0, 0.0, 0.0) facing (1.0, 0.0, 0.0)", {}},
  };
  for (const Case& c : cases) {
    // Objects made by earlier cases stay in the world, so the log is emptied to hold only the
    // hooks of this one.
    Placed::Seen().clear();
    engine::GameObject* made = c.make();
    ASSERT_NE(made, nullptr) << c.what;
    const std::string name = made->name();
    // The whole list is compared: one OnCreate, then one OnEnable, both at the final pose. Moving
    // the object after creation would show the old place in the first line.
    EXPECT_EQ(Placed::Seen(), (std::vector<std::string>{name + " OnCreate " + c.seen, name + " OnEnable " + c.seen}))
        << c.what;
    if (made->childCount() > 0) {
      const glm::vec3 lid = made->GetChild(0)->transform().position();
      EXPECT_NEAR(glm::distance(lid, c.lid), 0.f, 1e-4f) << c.what;
    }
  }
}

TEST(Instantiate, ACopyTakesEveryRegisteredFieldAndPointsInsideItself) {
  SceneWorld sw;
  LoadErrors errors;
  auto* scene = SceneLoader::LoadText(sw.w.world(), R"(
objects:
  - name: Lamp
    components: [{type: Light, intensity: 3}]
  - name: Door
    tag: Respawn
    layer: 4
    components:
      - type: Probe
        count: 7
        label: oak
        v2: [1, 2]
        mood: Angry
        samples: [0.5, 1.5]
        spot: {at: [1, 2, 3], label: here}
        other: ./Hinge
        light: ./Hinge
        targets: [./Hinge, /Lamp]
        onFire: [{target: ./Hinge, call: Probe.Add, arg: 2}, {target: /Lamp, call: GameObject.SetActive, arg: false}]
    children:
      - name: Hinge
        active: false
        components: [{type: Light, intensity: 5}, {type: Probe, enabled: false}]
)", "copy.scene.yaml", errors);
  ASSERT_NE(scene, nullptr) << Describe(errors);
  engine::GameObject* lamp = scene->roots()[0].get();
  engine::GameObject* door = scene->roots()[1].get();
  auto* original = door->GetComponent<Probe>();
  // Added in code and not by the scene, to show below that such a listener is not copied.
  original->onFire.AddListener([] { Probe::Journal().push_back("listener"); });
  Probe::Journal().clear();

  engine::GameObject* copy = SceneLoader::Instantiate(*door);
  ASSERT_NE(copy, nullptr);
  // Count is already 7 in OnCreate, so the values are copied before the hooks run. Hinge also has
  // a Probe but is inactive and adds no line.
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"OnCreate Door count=7", "OnEnable Door"}));
  EXPECT_EQ(copy->tag(), "Respawn");
  EXPECT_EQ(copy->layer(), 4);
  auto* p = copy->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "oak");
  EXPECT_EQ(p->v2, glm::vec2(1, 2));
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->samples, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(p->spot.label, "here");
  ASSERT_EQ(copy->childCount(), 1u);
  engine::GameObject* hinge = copy->GetChild(0);
  EXPECT_FALSE(hinge->activeSelf());
  EXPECT_FALSE(hinge->GetComponent<Probe>()->enabledSelf());
  EXPECT_FLOAT_EQ(hinge->GetComponent<Light>()->intensity, 5.f);
  // References into the original tree follow to the copy's own parts; the others stay.
  EXPECT_EQ(p->other.get(), hinge);
  EXPECT_EQ(p->light.get(), hinge->GetComponent<Light>());
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[0].get(), hinge);
  // Lamp is outside the copied tree, so both doors share it.
  EXPECT_EQ(p->targets[1].get(), lamp);
  // Scene bindings are copied and follow too; run-time listeners stay with the original.
  Probe::Journal().clear();
  p->onFire.Invoke();
  // The absence of "listener" shows that the run-time listener was left behind. Both hinges have
  // the same name, so this line alone does not tell whose was called; the next check does.
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"Add Hinge 2"}));
  EXPECT_EQ(hinge->GetComponent<Probe>(), p->onFire.bindings()[0].target.get());
  // The second binding still reaches the one Lamp of the scene and switches it off.
  EXPECT_FALSE(lamp->activeSelf());
  // Making the copy must not redirect the references of the original.
  EXPECT_EQ(original->other.get(), door->GetChild(0));
}

TEST(Instantiate, DestroyAfterSecondsEndsTheFrameTheDelayIsReached) {
  RegisterPlaced();
  // Each Step advances 0.1 seconds before scaling. The world is shared by all the cases below.
  testing_support::TestWorld w(0.1);
  struct Case {
    const char* what;
    double seconds;
    float timeScale;
    int framesAlive;  // frames that end with it still there; -1: never within 20 frames
  };
  // At full speed the fifth frame reaches 0.5 seconds, so four frames end with the object alive.
  // At half speed a frame counts 0.05, the tenth gets there and nine end before it. At scale 0 the
  // delay makes no progress.
  const Case cases[] = {
      {"now", 0.0, 1.f, 0},
      {"negative reads as now", -1.0, 1.f, 0},
      {"half a second of 0.1 s frames", 0.5, 1.f, 4},
      {"scaled time: half speed doubles it", 0.5, 0.5f, 9},
      {"paused time never gets there", 0.5, 0.f, -1},
  };
  for (const Case& c : cases) {
    engine::Time::SetTimeScale(1.f);
    // The reference turns null once the object is destroyed, which is how the end of the crate is
    // seen; it has no component that writes to the log.
    engine::Ref<engine::GameObject> obj(&w.Make("Crate"));
    auto& part = w.Make("Part").AddComponent<Placed>();
    engine::Time::SetTimeScale(c.timeScale);
    engine::Destroy(*obj, c.seconds);
    // The same delay for a single component, whose OnDestroy gives the signal that ends the loop.
    engine::Destroy(part, c.seconds);
    // Drops the creation entries, so that from here on a log with anything in it means
    // destruction.
    Placed::Seen().clear();
    int frames = 0;
    while (frames < 20 && Placed::Seen().empty()) {
      w.Step();
      if (Placed::Seen().empty()) ++frames;
    }
    EXPECT_EQ(c.framesAlive < 0 ? 20 : c.framesAlive, frames) << c.what;
    EXPECT_EQ(!obj, c.framesAlive >= 0) << c.what;
    // The paused objects still have a delay pending. They are removed now so that it cannot run on
    // in this world when the scale goes back to 1.
    if (c.framesAlive < 0) {
      engine::Destroy(*obj);
      engine::Destroy(part.gameObject());
      w.Step();
    }
  }
  // The time scale is global, so it is put back for the rest of this test and for those that
  // follow.
  engine::Time::SetTimeScale(1.f);
  // Destroyed earlier by other means: the delayed one finds nothing and does nothing.
  auto& early = w.Make("Early").AddComponent<Placed>();
  engine::Destroy(early.gameObject(), 0.3);
  engine::Destroy(early.gameObject());
  Placed::Seen().clear();
  // Five frames make 0.5 seconds, well past the delay of 0.3, so a second destruction would have
  // shown up in the log.
  w.Step(5);
  EXPECT_EQ(Placed::Seen(), (std::vector<std::string>{"Early OnDestroy"}));
}

}  // namespace
}  // namespace scene_test
