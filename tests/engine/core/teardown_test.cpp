// Objects spawned, moved or kept while others are being torn down.
#include "recorder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine_tests::Events;
using engine_tests::Recorder;
using testing_support::TestWorld;

namespace {

int Count(const std::string& event) { return static_cast<int>(std::count(Events().begin(), Events().end(), event)); }

// Leaves debris behind when it goes, as effects and loot drops do.
class Spawner : public engine::Behaviour {
  VESK_TYPE(Spawner, engine::Behaviour)
  void OnDestroy() override { world().CreateGameObject("Debris").AddComponent<Recorder>(); }
};

// What OnDestroy spawns while its scene unloads must not run OnEnable and then be freed
// without OnDisable/OnDestroy (systems that register in OnEnable would keep a dangling pointer).
TEST(SceneTeardownTest, WhatOnDestroySpawnsDuringAnUnloadHasABalancedLifecycle) {
  Events().clear();
  TestWorld w;
  engine::Scene& level = w->CreateScene("Level", 1);
  w->ActivateScene(level);
  w->SetActiveScene(level);
  w->CreateGameObjectIn(level, "Crate", nullptr).AddComponent<Spawner>();
  w.Step();
  w->UnloadScene(level);
  EXPECT_EQ(Count("Debris.OnEnable"), Count("Debris.OnDisable"));
  EXPECT_EQ(Count("Debris.OnCreate"), Count("Debris.OnDestroy"));
  w.Step(2);
}

// Destroying a parent and then moving its child out in the same frame: the child is gone
// already, so it goes with the parent, callbacks included, instead of staying on as a
// half-destroyed root that is never finalized.
TEST(SceneTeardownTest, ADestroyedChildMovedOutStillGoesWithItsParent) {
  Events().clear();
  TestWorld w;
  engine::GameObject& ship = w.Make("Ship");
  engine::GameObject& turret = w.Make("Turret", &ship);
  turret.AddComponent<Recorder>();
  w.Step();
  Events().clear();
  engine::Ref<engine::GameObject> shipRef(ship);
  engine::Destroy(ship);
  turret.SetParent(nullptr);
  w.Step();
  EXPECT_FALSE(shipRef);
  EXPECT_EQ(Count("Turret.OnDisable"), 1);
  EXPECT_EQ(Count("Turret.OnDestroy"), 1);
  EXPECT_EQ(w.scene().rootCount(), 0u);
}

}  // namespace

namespace {

// Gone at its first start, as a one-shot effect is.
class OneShot : public engine::Behaviour {
  VESK_TYPE(OneShot, engine::Behaviour)
 public:
  static inline int updates = 0;  // static: the component is freed at the end of the frame
  bool destroyObject = false;
  void OnStart() override {
    if (destroyObject) engine::Destroy(gameObject());
    else engine::Destroy(*this);
  }
  void OnUpdate() override { ++updates; }
};

TEST(SceneTeardownTest, DestroyedInItsOwnOnStartItNeverUpdates) {
  for (const bool destroyObject : {false, true}) {
    TestWorld w;
    OneShot::updates = 0;
    w.Make("Shot").AddComponent<OneShot>().destroyObject = destroyObject;
    w.Step();  // OnStart, then the OnUpdate pass, then the deferred destroy
    EXPECT_EQ(OneShot::updates, 0) << (destroyObject ? "object destroyed" : "component destroyed");
    w.Step();
  }
}

}  // namespace

namespace {

// Unloads another scene when it goes (a level section closing with its door).
class Closer : public engine::Behaviour {
  VESK_TYPE(Closer, engine::Behaviour)
 public:
  engine::Scene* section = nullptr;
  void OnDestroy() override {
    if (section) world().UnloadScene(*section);
  }
};

// An unload from inside the end-of-frame destroys runs the destroys itself: each destroyed
// object must still be finalized exactly once.
TEST(SceneTeardownTest, UnloadingAnotherSceneFromOnDestroyFinalizesEachObjectOnce) {
  Events().clear();
  TestWorld w;
  engine::Scene& section = w->CreateScene("Section", 2);
  w->ActivateScene(section);
  w->CreateGameObjectIn(section, "Inside", nullptr).AddComponent<Recorder>();
  engine::GameObject& door = w.Make("Door");
  door.AddComponent<Closer>().section = &section;
  engine::GameObject& bell = w.Make("Bell");
  bell.AddComponent<Recorder>();
  w.Step();
  Events().clear();
  engine::Destroy(door);
  engine::Destroy(bell);
  w.Step();
  EXPECT_EQ(Count("Bell.OnDestroy"), 1);
  EXPECT_EQ(Count("Inside.OnDestroy"), 1);
  EXPECT_EQ(w.scene().rootCount(), 0u);
  EXPECT_EQ(w->scenes().size(), 1u);
}

// Many roots destroyed in one frame, some children before their parents and some parents
// before their children: every component gets one OnDisable and one OnDestroy, everything is
// freed at the end of the frame, and what was not destroyed keeps its place and order.
TEST(SceneTeardownTest, ManyRootsDestroyedInOneFrameEachGoOnceAndTheRestKeepTheirOrder) {
  Events().clear();
  TestWorld w;
  constexpr int kRoots = 300;
  std::vector<engine::GameObject*> roots;
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < kRoots; ++i) {
    engine::GameObject& root = w.Make("R" + std::to_string(i));
    root.AddComponent<Recorder>();
    engine::GameObject& child = w.Make("C" + std::to_string(i), &root);
    child.AddComponent<Recorder>();
    roots.push_back(&root);
    children.push_back(&child);
  }
  w.Step();
  Events().clear();
  for (int i = 0; i < kRoots; ++i) {
    if (i % 3 == 0) continue;                      // kept
    if (i % 3 == 1) w->Destroy(*children[i]);      // child first, then its parent
    w->Destroy(*roots[i]);
    if (i % 6 == 2) w->Destroy(*children[i]);      // after its parent: nothing more
  }
  w.Step();
  for (int i = 0; i < kRoots; ++i) {
    const int once = i % 3 == 0 ? 0 : 1;
    for (const std::string& name : {"R" + std::to_string(i), "C" + std::to_string(i)}) {
      EXPECT_EQ(Count(name + ".OnDisable"), once) << name;
      EXPECT_EQ(Count(name + ".OnDestroy"), once) << name;
    }
  }
  std::vector<std::string> left;
  for (engine::GameObject* r : w.scene().GetRootGameObjects()) left.push_back(r->name());
  std::vector<std::string> kept;
  for (int i = 0; i < kRoots; i += 3) kept.push_back("R" + std::to_string(i));
  EXPECT_EQ(left, kept);
  for (int i = 0; i < kRoots; i += 3) EXPECT_EQ(roots[i]->transform().childCount(), 1u);
}

}  // namespace
