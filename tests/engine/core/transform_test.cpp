/*
 * Exercises the transform hierarchy, object lookup, keeping objects across scene unloads, the
 * frame clock and seeded random numbers. The fixture tests build objects with w.Make, change them
 * through their transforms or the world, and read the result back. Pose, parent and active changes
 * must show at once, while starting a component, running physics steps and completing a destroy
 * need a w.Step or w.StepSeconds. Angles are in degrees, and an unrotated forward is +Z.
 */
#include "support/test_world.h"

#include <glm/gtc/epsilon.hpp>
#include <functional>
#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  // Each axis is compared on its own, so one bad component is enough to fail, and a NaN fails too
  // because it never compares as close.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// gtest builds a new fixture for each test, so no objects carry over from one TEST_F to the next.
struct TransformTest : ::testing::Test {
  TestWorld w;
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
  auto& parent = w.Make("P").transform();
  auto& child = w.Make("C", &parent.gameObject()).transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // Scale applies first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the 90
  // degree yaw turns it into (2, 0, 0), and the parent's (10, 0, 0) makes it (12, 0, 0).
  EXPECT_TRUE(Near(child.position(), {12, 0, 0})) << "local +Z of a yawed parent is world +X, scaled";
  EXPECT_TRUE(Near(child.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(child.InverseTransformPoint(child.position()), {0, 0, 0}));
  EXPECT_TRUE(Near(parent.TransformPoint({0, 0, 1}), {12, 0, 0}));
  EXPECT_TRUE(Near(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  // A direction takes the rotation only: with position or scale applied this would not stay a unit
  // vector.
  EXPECT_TRUE(Near(parent.TransformDirection({0, 0, 1}), {1, 0, 0}));

  // Setting a world position must undo the parent's pose: the offset from the parent is (0, 5, 0),
  // yaw leaves Y alone, and dividing by the scale of 2 gives 2.5.
  child.SetPosition({10, 5, 0});
  EXPECT_TRUE(Near(child.localPosition(), {0, 2.5f, 0}));
  // The child's world pose was set and used under the old parent position, so a stale value would
  // still read (10, 5, 0) here.
  parent.SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(Near(child.position(), {0, 5, 0})) << "moving the parent moves the cached child";
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  auto& a = w.Make("A").transform();
  auto& b = w.Make("B").transform();
  a.SetLocalPosition({1, 2, 3});
  b.SetLocalPosition({5, 0, 0});
  b.SetLocalEulerAngles({0, 180, 0});
  // With true the world pose stays and the local one is recomputed: (1, 2, 3) minus (5, 0, 0) is
  // (-4, 2, 3), and undoing the 180 degree yaw flips X and Z to give (4, 2, -3).
  a.SetParent(&b, true);
  EXPECT_TRUE(Near(a.position(), {1, 2, 3}));
  EXPECT_TRUE(Near(a.localPosition(), {4, 2, -3}));
  // With false the local numbers stay as they are, so without a parent they become the world
  // position.
  a.SetParent(nullptr, false);
  EXPECT_TRUE(Near(a.position(), {4, 2, -3}));
  EXPECT_EQ(w.scene().rootCount(), 2u);
}

TEST_F(TransformTest, ACycleIsRefused) {
  auto& a = w.Make("A");
  auto& b = w.Make("B", &a);
  // B is already below A, so this would close a loop. The call must leave A a root and log one
  // error.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(w.log().errors().size(), 1u);
}

TEST_F(TransformTest, LookAtAndRotate) {
  auto& t = w.Make("T").transform();
  t.SetPosition({1, 0, 1});
  t.LookAt(glm::vec3(1, 0, 5));
  EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
  t.LookAt(glm::vec3(5, 0, 1));
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 90, 0}));
  t.LookAt(glm::vec3(1, 0, 1));  // its own position: nothing changes
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  // Adds to the current yaw of 90, so forward goes from +X to -Z.
  t.Rotate({0, 90, 0});
  EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 180, 0}));
  t.Rotate({0, 1, 0}, 90.f, engine::Space::World);
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 270, 0})) << "Euler angles read back in [0, 360)";
  t.SetEulerAngles({-10, 0, 0});
  EXPECT_TRUE(Near(t.eulerAngles(), {350, 0, 0}));
  // Translate works along the object's own axes by default. A pitch of -10 points forward upwards,
  // so 2 units forward raise y from 0 to about 0.35.
  t.Translate({0, 0, 2});
  EXPECT_NEAR(t.position().y, 2 * std::sin(glm::radians(10.f)), 1e-4) << "pitched up by 10 degrees, moving forward climbs";
}

TEST_F(TransformTest, SiblingOrder) {
  auto& p = w.Make("P");
  for (const char* n : {"a", "b", "c"}) w.Make(n, &p);
  // Moving c to the front shifts the others back, giving c, a, b. SetAsLastSibling below then
  // restores a, b, c.
  p.GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(p.GetChild(0)->name(), "c");
  EXPECT_EQ(p.GetChild(1)->name(), "a");
  EXPECT_EQ(p.GetChild(0)->GetSiblingIndex(), 0u);
  p.GetChild(0)->transform().SetAsLastSibling();
  EXPECT_EQ(p.GetChild(2)->name(), "c");
  // An index past the last child gives null rather than an error.
  EXPECT_EQ(p.GetChild(3), nullptr);
  EXPECT_EQ(p.transform().Find("b")->gameObject().name(), "b");
}

// ---- finding -------------------------------------------------------------------------------

class Marker : public engine::Behaviour {
  VESK_TYPE(Marker, engine::Behaviour)
};
// Derived from Marker so that a search for the base type must return it too, while a search for
// SubMarker must skip plain Markers.
class SubMarker : public Marker {
  VESK_TYPE(SubMarker, Marker)
};

TEST_F(TransformTest, FindingByTypeTagAndPathIsDeterministic) {
  auto& root = w.Make("Root");
  auto& a = w.Make("A", &root);
  a.AddComponent<Marker>();
  auto& hidden = w.Make("Hidden", &root);
  hidden.AddComponent<SubMarker>();
  hidden.SetTag("Player");
  hidden.SetActive(false);
  auto& b = w.Make("B");
  b.AddComponent<SubMarker>();
  b.SetTag("Player");

  // Inactive objects are left out unless true is passed. Results come in hierarchy order, so
  // Hidden later appears between its sibling A and the next root B.
  auto active = w->FindObjectsOfType<Marker>();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0]->name(), "A");
  EXPECT_EQ(active[1]->name(), "B");
  auto all = w->FindObjectsOfType<Marker>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]->name(), "Hidden");
  // Hidden has a SubMarker as well and comes earlier, but it is inactive.
  EXPECT_EQ(w->FindObjectOfType<SubMarker>()->name(), "B");
  EXPECT_EQ(w->FindWithTag("Player"), &b) << "tags find active objects only";
  EXPECT_EQ(w->FindGameObjectsWithTag("Player").size(), 1u);
  // A leading slash starts the path at a root object.
  EXPECT_EQ(w->Find("/Root/A"), &a);
  EXPECT_EQ(w->Find("B"), &b);
  EXPECT_EQ(w->Find("/Root/Hidden"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->name(), "A");
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search begins at the object itself, so A's own Transform wins over Root's.
  EXPECT_EQ(a.GetComponentInParent<engine::Transform>(), &a.transform());
}

// The live list must always equal a fresh walk filtered to live components, order included,
// through every way a component stops or starts being live.
TEST_F(TransformTest, LiveObjectsFollowEnableDisableDestroyAndOrder) {
  auto names = [](const auto& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->gameObject().name());
    return out;
  };
  // The reference answer, rebuilt from the hierarchy on each call. Pending destroys are filtered
  // by hand, since an object awaiting the end of the frame can still turn up in the search.
  auto walk = [&] {
    std::vector<Marker*> out;
    for (Marker* m : w->FindObjectsOfType<Marker>())
      if (m->isActiveAndEnabled() && !m->isDestroyed()) out.push_back(m);
    return names(out);
  };
  auto& root = w.Make("Root");
  auto& a = w.Make("A", &root);
  auto& ma = a.AddComponent<Marker>();
  auto& b = w.Make("B", &root);
  b.AddComponent<SubMarker>();
  auto& c = w.Make("C");
  c.AddComponent<Marker>();
  EXPECT_EQ(names(w->LiveObjectsOfType<Marker>()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(names(w->LiveObjectsOfType<SubMarker>()), (std::vector<std::string>{"B"}));

  // The steps build on each other and must run in this order: each one starts from the state the
  // previous one left, and b and ma are not touched again after their destroys complete.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"disable a component", [&] { ma.SetEnabled(false); }},
      {"enable it again", [&] { ma.SetEnabled(true); }},
      {"deactivate a parent", [&] { root.SetActive(false); }},
      {"activate it again", [&] { root.SetActive(true); }},
      {"move a sibling first", [&] { b.transform().SetAsFirstSibling(); }},
      {"reparent under another", [&] { a.transform().SetParent(&c.transform()); }},
      {"add a live one", [&] { w.Make("D").AddComponent<SubMarker>(); }},
      {"add one to an inactive object", [&] {
         auto& e = w.Make("E");
         // Deactivated before the component is added, so this Marker is never live and must not
         // enter the list.
         e.SetActive(false);
         e.AddComponent<Marker>();
       }},
      {"destroy (pending until the frame ends)", [&] { engine::Destroy(b); }},
      {"step: the destroy completes", [&] { w.Step(); }},
      {"destroy a component", [&] { engine::Destroy(static_cast<engine::Component&>(ma)); }},
      {"step again", [&] { w.Step(); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_EQ(names(w->LiveObjectsOfType<Marker>()), walk()) << what;
  }
  // B's SubMarker went with its object, which leaves the one added to D.
  EXPECT_EQ(names(w->LiveObjectsOfType<SubMarker>()), (std::vector<std::string>{"D"}));
}

TEST_F(TransformTest, KeptObjectsSurviveTheirSceneUnloading) {
  engine::Scene& level = w->CreateScene("Level", 1);
  auto& kept = w->CreateGameObjectIn(level, "Kept", nullptr);
  w->CreateGameObjectIn(level, "Child", &kept);
  auto& lost = w->CreateGameObjectIn(level, "Lost", nullptr);
  w->ActivateScene(level);
  // The refs read as false once their object is gone, which makes it possible to ask about lost
  // after the unload without touching freed memory.
  engine::Ref<engine::GameObject> keptRef(kept), lostRef(lost);
  w->KeepAcrossLoads(kept);
  w->KeepAcrossLoads(*kept.GetChild(0));  // children cannot be kept on their own
  // Exactly one warning: keeping the root is silent, and only the call on its child is refused.
  EXPECT_EQ(w.log().Count(engine::LogLevel::Warning), 1);
  w->UnloadScene(level);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(lostRef);
  // The kept root now belongs to the persistent scene, and its child moved along with it.
  EXPECT_EQ(&kept.scene(), &w->persistentScene());
  EXPECT_EQ(kept.GetChild(0)->scene().name(), "KeepAcrossLoads");
  EXPECT_TRUE(kept.activeInHierarchy());
}

TEST_F(TransformTest, TimeClampsTheFrameAndStepsPhysicsOnAFixedClock) {
  struct Counter : engine::Behaviour {
    VESK_TYPE(Counter, engine::Behaviour)
    int steps = 0;
    float seenDelta = 0;
    void OnPhysicsStep() override {
      ++steps;
      // Sampled inside the physics step, where deltaTime must be the fixed step and not the 0.1 s
      // frame.
      seenDelta = engine::Time::deltaTime();
    }
  };
  auto& c = w.Make("C").AddComponent<Counter>();
  // A frame of zero length lets the component start without adding time, so the next 0.1 s gives
  // exactly 0.1 / 0.02 = 5 steps.
  w.StepSeconds(0.0);  // starts it
  w.StepSeconds(0.1);
  EXPECT_EQ(c.steps, 5);
  EXPECT_FLOAT_EQ(c.seenDelta, 0.02f) << "deltaTime reads the fixed step inside it";
  w.StepSeconds(5.0);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.f / 3.f);
  // Real time is not clamped: 0.1 + 5.0 seconds, although the last frame counted as only 1/3 s.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.1f, 1e-5);
  EXPECT_EQ(c.steps, 5 + 16) << "a clamped frame of 1/3 s holds 16 steps of 0.02 s";
  engine::Time::SetTimeScale(0.f);
  w.StepSeconds(0.1);
  EXPECT_EQ(c.steps, 21) << "no physics while paused";
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.f);
}

TEST(RandomTest, SeededIntegerRangesAreInclusiveAndRepeat) {
  engine::Random::Seed(7);
  std::vector<int> first;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    sawLow |= v == 1;
    sawHigh |= v == 4;
    if (i < 20) first.push_back(v);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // The same seed must replay the same sequence, so no other draw may come between this call and
  // the loop below.
  engine::Random::Seed(7);
  for (int v : first) EXPECT_EQ(engine::Random::Range(1, 4), v);
  EXPECT_EQ(engine::Random::Range(3, 3), 3);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = engine::Random::Range(-2.f, 2.f);
    ASSERT_GE(f, -2.f);
    ASSERT_LE(f, 2.f);
    const glm::vec3 p = engine::Random::InsideUnitSphere();
    // The dot product is the squared length, so comparing it with 1 checks the radius without a
    // square root.
    ASSERT_LE(glm::dot(p, p), 1.f);
  }
}

}  // namespace
