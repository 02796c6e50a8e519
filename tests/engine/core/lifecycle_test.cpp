/*
 * Pins down when component callbacks run and in what order, from scene activation through the
 * phases of a frame to teardown. Recorder components append "object.callback" strings to one
 * shared Events list; a test changes the world or steps it, then takes the list and compares it
 * whole. Small local behaviours and systems make changes in the middle of a frame, such as
 * destroying, creating or throwing. The list outlives every world, so each test has to start by
 * clearing it.
 */
#include "recorder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine_tests::Events;
using engine_tests::Recorder;
using testing_support::TestWorld;

namespace {

// Empties the list as it returns it, so each check sees only what happened since the previous one.
// A call whose result is dropped just discards the events of the setup.
std::vector<std::string> Take() {
  auto out = Events();
  Events().clear();
  return out;
}

// A component that ticks nothing: it must cost nothing per frame.
class Quiet : public engine::Behaviour {
  VESK_TYPE(Quiet, engine::Behaviour)
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The world of an earlier test may have added its teardown events to the list after that test's
  // last check.
  void SetUp() override { Events().clear(); }
  TestWorld w;
};

// A scene built inactive, as the loader does: Root { A, B (inactive) { C } }.
TEST_F(LifecycleTest, ActivationWalksPreOrderAndSkipsInactiveSubtrees) {
  engine::Scene& s = w->CreateScene("Built");
  GameObject& root = w->CreateGameObjectIn(s, "Root", nullptr);
  root.AddComponent<Recorder>();
  GameObject& a = w->CreateGameObjectIn(s, "A", &root);
  a.AddComponent<Recorder>();
  GameObject& b = w->CreateGameObjectIn(s, "B", &root);
  b.SetActive(false);
  b.AddComponent<Recorder>();
  GameObject& c = w->CreateGameObjectIn(s, "C", &b);
  c.AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty()) << "nothing runs before the scene is activated";

  w->ActivateScene(s);
  // C is active itself but sits under the inactive B, so the walk passes over both. Each object
  // gets OnCreate and OnEnable together before the walk moves on to the next.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Root.OnCreate", "Root.OnEnable", "A.OnCreate", "A.OnEnable"}));

  w.Step();
  // There is no OnPhysicsStep in this first frame: the physics phase comes before OnStart, and
  // components that have not started are left out of it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Root.OnStart", "A.OnStart", "Root.OnUpdate", "A.OnUpdate",
                                              "Root.OnLateUpdate", "A.OnLateUpdate"}));

  b.SetActive(true);
  // OnCreate was held back until B first became active, and activating B reaches down to C as
  // well.
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnCreate", "B.OnEnable", "C.OnCreate", "C.OnEnable"}));
  b.SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnDisable", "C.OnDisable"}));
  b.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnEnable", "C.OnEnable"})) << "OnCreate runs once";
  w.Step();
  std::vector<std::string> starts;
  // Root and A have started already and tick in this frame too, so only the OnStart events are
  // compared.
  for (const auto& e : Take())
    if (e.ends_with("OnStart")) starts.push_back(e);
  EXPECT_EQ(starts, (std::vector<std::string>{"B.OnStart", "C.OnStart"}));
}

// One frame's phases, in the documented order, seen by a recorder and a system.
TEST_F(LifecycleTest, FrameOrder) {
  struct PhaseRecorder : engine::WorldSystem {
    void Input(engine::World&) override { Events().push_back("input"); }
    void PhysicsStep(engine::World&, float) override { Events().push_back("simulate"); }
    void Advance(engine::World&) override { Events().push_back("advance"); }
    void Layout(engine::World&) override { Events().push_back("layout"); }
    void Draw(engine::World&) override { Events().push_back("draw"); }
    void EndOfFrame(engine::World&) override { Events().push_back("end"); }
  };
  struct Waiter : Recorder {
    VESK_TYPE(Waiter, Recorder)
    engine::Routine Wait() {
      co_await engine::NextFrame();
      Add("routine");
    }
  };
  w->AddSystem<PhaseRecorder>();
  GameObject& o = w.Make("X");
  auto& r = o.AddComponent<Waiter>();
  // One physics step fits in the 0.1 s frame, so OnPhysicsStep and simulate appear once each.
  w->clock().fixedDeltaTime = 0.1f;
  w.Step();  // starts the component
  // Started between frames, the routine waits for the next one and resumes there after OnUpdate
  // and before the systems advance.
  r.StartRoutine(r.Wait());
  Take();
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"input", "X.OnPhysicsStep", "simulate", "X.OnUpdate", "X.routine",
                                              "advance", "X.OnLateUpdate", "layout", "draw", "end"}));
}

// A started component destroyed during a frame (itself or with its object, before or after its
// own callback of that phase) gets none of the frame's later OnPhysicsStep, OnUpdate or
// OnLateUpdate; its OnDisable and OnDestroy come at the end of the frame.
TEST_F(LifecycleTest, AComponentDestroyedDuringAFrameGetsNoFurtherTicksInIt) {
  enum class Phase { PhysicsStep, Update, LateUpdate };
  struct Killer : engine::Behaviour {
    VESK_TYPE(Killer, engine::Behaviour)
    Phase phase = Phase::Update;
    bool wholeObject = false;
    engine::Ref<Recorder> victim;
    // Acts only in the chosen phase and only while the victim exists. The reference empties as
    // soon as the victim is destroyed, so a second physics step in the same frame, or a later
    // frame, stops at this test instead of using an empty reference.
    void Strike(Phase now) {
      if (now != phase || !victim) return;
      if (wholeObject) engine::Destroy(victim->gameObject());
      else engine::Destroy(*victim);
    }
    void OnPhysicsStep() override { Strike(Phase::PhysicsStep); }
    void OnUpdate() override { Strike(Phase::Update); }
    void OnLateUpdate() override { Strike(Phase::LateUpdate); }
  };
  struct Case {
    Phase phase;
    bool wholeObject;
    bool victimFirst;  // the victim ticks before the killer, so it ticked this phase already
    std::vector<std::string> victimEvents;
  };
  const std::vector<std::string> none = {"V.OnDisable", "V.OnDestroy"};
  // With two physics steps a frame, a victim that ticks first and is struck in PhysicsStep has one
  // OnPhysicsStep and misses the second. Struck in Update or LateUpdate it has both, and its own
  // callback of that phase only if it ticks before the killer. Destroying the component or its
  // whole object gives the victim the same events.
  const Case cases[] = {
      {Phase::PhysicsStep, false, false, none},
      {Phase::PhysicsStep, true, false, none},
      {Phase::PhysicsStep, false, true, {"V.OnPhysicsStep", "V.OnDisable", "V.OnDestroy"}},
      {Phase::Update, false, false, {"V.OnPhysicsStep", "V.OnPhysicsStep", "V.OnDisable", "V.OnDestroy"}},
      {Phase::Update, true, true, {"V.OnPhysicsStep", "V.OnPhysicsStep", "V.OnUpdate", "V.OnDisable", "V.OnDestroy"}},
      {Phase::LateUpdate, true, false,
       {"V.OnPhysicsStep", "V.OnPhysicsStep", "V.OnUpdate", "V.OnDisable", "V.OnDestroy"}},
      {Phase::LateUpdate, false, true,
       {"V.OnPhysicsStep", "V.OnPhysicsStep", "V.OnUpdate", "V.OnLateUpdate", "V.OnDisable", "V.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "phase " << static_cast<int>(c.phase) << (c.wholeObject ? " object" : " component")
                                      << (c.victimFirst ? " victim first" : " killer first"));
    TestWorld world;
    world->clock().fixedDeltaTime = 0.05f;  // two physics steps in each 0.1 s frame
    Recorder* victim = nullptr;
    // Objects tick in the order they were made, so making the victim before or after the killer
    // decides which of them goes first.
    if (c.victimFirst) victim = &world.Make("V").AddComponent<Recorder>();
    auto* killer = &world.Make("K").AddComponent<Killer>();
    if (!c.victimFirst) victim = &world.Make("V").AddComponent<Recorder>();
    world.Step();  // both start
    Events().clear();
    // The killer is armed only after the first frame, so the victim has started and can take part
    // in every phase of the frame under test.
    killer->phase = c.phase;
    killer->wholeObject = c.wholeObject;
    killer->victim = engine::Ref<Recorder>(*victim);
    world.Step();
    EXPECT_EQ(Take(), c.victimEvents);
    world.Step();
    EXPECT_TRUE(Take().empty());
  }
}

// An object made in OnUpdate gets OnCreate and OnEnable inside that call, but no OnStart, OnUpdate
// or OnLateUpdate until the next frame. The flag keeps the spawner to a single object.
TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsOnTheNextFrame) {
  struct Spawner : engine::Behaviour {
    VESK_TYPE(Spawner, engine::Behaviour)
    void OnUpdate() override {
      if (made) return;
      made = true;
      world().CreateGameObject("Spawned").AddComponent<Recorder>();
    }
    bool made = false;
  };
  w.Make("S").AddComponent<Spawner>();
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Spawned.OnCreate", "Spawned.OnEnable"}));
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Spawned.OnStart", "Spawned.OnUpdate", "Spawned.OnLateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  GameObject& o = w.Make("O");
  auto& r = o.AddComponent<Recorder>();
  r.SetEnabled(false);
  w.Step(2);
  // The component was enabled for a moment when it was added, hence the OnEnable and OnDisable
  // pair. Two frames then pass without OnStart, which waits until the component is enabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"O.OnCreate", "O.OnEnable", "O.OnDisable"}));
  r.SetEnabled(true);
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"O.OnEnable", "O.OnStart", "O.OnUpdate", "O.OnLateUpdate"}));
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreTicked) {
  GameObject& o = w.Make("O");
  o.AddComponent<Quiet>();
  o.AddComponent<Recorder>();
  w.Step();
  // The recorder is the one counted; Quiet overrides no hook and is not in the list. Deactivating
  // the object below takes the recorder out at once, with no frame in between.
  EXPECT_EQ(w->tickedCount(engine::TickKind::Update), 1u);
  EXPECT_EQ(w->tickedCount(engine::TickKind::LateUpdate), 1u);
  o.SetActive(false);
  EXPECT_EQ(w->tickedCount(engine::TickKind::Update), 0u);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndReferencesEmptyAtOnce) {
  GameObject& parent = w.Make("P");
  parent.AddComponent<Recorder>();
  GameObject& child = w.Make("C", &parent);
  auto& childRecorder = child.AddComponent<Recorder>();
  w.Step();
  Take();
  engine::Ref<GameObject> p(parent);
  engine::Ref<Recorder> c(childRecorder);

  struct Killer : engine::Behaviour {
    VESK_TYPE(Killer, engine::Behaviour)
    engine::Ref<GameObject> victim;
    bool sawEmpty = false;
    void OnUpdate() override {
      if (!victim) return;
      engine::Destroy(*victim);
      // Read before the reset below, which would empty the reference anyway and make the check
      // meaningless.
      sawEmpty = !victim;
      victim.reset();
    }
  };
  GameObject& k = w.Make("K");
  auto& killer = k.AddComponent<Killer>();
  killer.victim = p;
  w.Step();  // starts the killer, which updates in the same frame and destroys
  EXPECT_TRUE(killer.sawEmpty);
  EXPECT_FALSE(p);
  // Destroying the parent empties references to components on its children too, not just the one
  // to the parent.
  EXPECT_FALSE(c);
  EXPECT_THROW((void)p->name(), engine::MissingReference);
  // The victims updated before the killer in this frame; after it, only the teardown runs.
  auto events = Take();
  ASSERT_GE(events.size(), 4u);
  // Only the last four events are compared, as the ticks before them depend on the number of
  // physics steps. The whole subtree is disabled, parent first, before any of it gets OnDestroy.
  std::vector<std::string> teardown(events.end() - 4, events.end());
  EXPECT_EQ(teardown, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(w.scene().rootCount(), 1u);
  w.Step();
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "destroyed objects get no more callbacks";
}

TEST_F(LifecycleTest, ComponentsAddedToAnActiveObjectRunAtOnce) {
  GameObject& o = w.Make("O");
  o.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"O.OnCreate", "O.OnEnable"}));
  engine::Destroy(*o.GetComponent<Recorder>());
  // Lookups skip the component right after Destroy, while its OnDisable and OnDestroy wait for the
  // end of the next step.
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr) << "a destroyed component is no longer found";
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"O.OnDisable", "O.OnDestroy"}));
  EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(LifecycleTest, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Behaviour {
    VESK_TYPE(Thrower, engine::Behaviour)
    void OnUpdate() override { throw std::runtime_error("boom"); }
  };
  struct Missing : engine::Behaviour {
    VESK_TYPE(Missing, engine::Behaviour)
    engine::Ref<engine::Transform> target;
    // The reference is never set, so using it throws, and the logged message names the missing
    // type, Transform.
    void OnUpdate() override { target->SetPosition({}); }
  };
  w.Make("First").AddComponent<Recorder>();
  w.Make("Bad").AddComponent<Thrower>();
  w.Make("Unwired").AddComponent<Missing>();
  w.Make("Last").AddComponent<Recorder>();
  w.Step();
  Take();
  // Both behaviours already threw in the first frame, so the log is emptied to count one frame
  // alone: one error from each makes 2. The recorders before and after them show that the rest of
  // the frame still runs.
  w.log().Clear();
  w.Step();
  auto events = Take();
  EXPECT_NE(std::find(events.begin(), events.end(), "First.OnUpdate"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Last.OnUpdate"), events.end());
  ASSERT_EQ(w.log().errors().size(), 2u);
  EXPECT_EQ(w.log().CountContaining({"/Bad", "Thrower", "OnUpdate", "boom"}), 1);
  EXPECT_EQ(w.log().CountContaining({"/Unwired", "Missing", "OnUpdate", "Transform"}), 1);
}

// Every object that updates destroys one other, adds a new one and switches itself off, so the set
// being ticked shrinks and grows during the pass. Since each goes inactive in its first update, a
// count above 1 would mean that it was ticked again.
TEST_F(LifecycleTest, ChangesDuringDispatchAreSafe) {
  // Each update destroys the next object and creates a new one; nothing may crash or tick twice.
  struct Churn : engine::Behaviour {
    VESK_TYPE(Churn, engine::Behaviour)
    void OnUpdate() override {
      ++updates;
      for (auto* o : world().FindObjectsOfType<Churn>())
        if (o != this && !o->isDestroyed()) {
          engine::Destroy(o->gameObject());
          break;
        }
      world().CreateGameObject("New").AddComponent<Churn>();
      gameObject().SetActive(false);
    }
    int updates = 0;
  };
  for (int i = 0; i < 10; ++i) w.Make("C" + std::to_string(i)).AddComponent<Churn>();
  w.Step(5);
  // Objects that have updated are inactive by now, so the search has to take in inactive ones for
  // the limit to test anything.
  for (auto* c : w->FindObjectsOfType<Churn>(true)) EXPECT_LE(c->updates, 1);
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace

namespace {
TEST(WorldTeardownTest, QuittingRunsOnDisableAndOnDestroyOfEveryLiveObject) {
  Events().clear();
  {
    // The inner scope ends the world before the checks, and the events of its teardown stay in the
    // shared list. Kept was made first but is torn down last, because keeping it across loads
    // moved it out of the ordinary scene.
    TestWorld w;
    w.Make("Kept").AddComponent<Recorder>();
    w->KeepAcrossLoads(*w->Find("Kept"));
    w.Make("Level").AddComponent<Recorder>();
    Events().clear();
  }
  EXPECT_EQ(Events(), (std::vector<std::string>{"Level.OnDisable", "Level.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"}));
  EXPECT_EQ(engine::World::Current(), nullptr);
}
}  // namespace

namespace {
TEST(WorldSystemsTest, ASystemAddedDuringAPhaseJoinsFromTheNextPhase) {
  struct Counting : engine::WorldSystem {
    explicit Counting(int o) : o_(o) {}
    int order() const override { return o_; }
    void Advance(engine::World& w) override {
      ++advances;
      if (!added) {
        added = true;
        // The new system sorts to the front, where it would push the running one along a place and
        // let a plain index loop visit it twice. The flag is per system, so each one adds a single
        // successor when it first advances.
        w.AddSystem<Counting>(-5);  // sorts before this one
      }
    }
    int o_;
    int advances = 0;
    bool added = false;
  };
  TestWorld w;
  auto& first = w->AddSystem<Counting>(10);
  w.Step();
  EXPECT_EQ(first.advances, 1) << "the running system must not run twice";
  w.Step();
  EXPECT_EQ(first.advances, 2);
}
}  // namespace

namespace {
// A component that keeps its own root across loads while the scene is being activated must not
// make the walk skip the root after it.
TEST(SceneActivationTest, KeepingARootDuringActivationSkipsNoOtherRoot) {
  struct Keeper : engine::Behaviour {
    // Moves the object to another scene while the roots of its own are being walked. Next then
    // slides into the place just visited, and a walk that simply went on to the following index
    // would miss it.
    VESK_TYPE(Keeper, engine::Behaviour)
    void OnCreate() override { world().KeepAcrossLoads(gameObject()); }
  };
  Events().clear();
  TestWorld w;
  engine::Scene& s = w->CreateScene("Menu", 0);
  w->CreateGameObjectIn(s, "Manager", nullptr).AddComponent<Keeper>();
  w->CreateGameObjectIn(s, "Next", nullptr).AddComponent<Recorder>();
  w->ActivateScene(s);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Next.OnCreate", "Next.OnEnable"}));
  EXPECT_EQ(w->Find("Manager")->scene().name(), "KeepAcrossLoads");
}
}  // namespace
