#include "engine/runtime/engine_runtime.h"

#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_system.h"
#include "engine/ui/event_system.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineRuntimeTest, AGameWorldRunsTheShippedScenesWithEverySystem) {
  testing_support::LogCapture log;
  engine::EngineRuntime::RegisterTypes();
  auto store = engine::SettingsStore::InMemory();
  engine::World world;
  engine::LoadErrors listErrors;
  auto& scenes = engine::EngineRuntime::Install(world, {{}, {}, &store}, listErrors);
  EXPECT_TRUE(listErrors.empty());
  ASSERT_EQ(scenes.buildList().count(), 3);
  EXPECT_NE(world.GetSystem<engine::PhysicsSystem>(), nullptr);
  EXPECT_NE(world.GetSystem<engine::NavigationSystem>(), nullptr);
  EXPECT_NE(world.GetSystem<engine::EventSystem>(), nullptr);
  EXPECT_EQ(&engine::StoreSystem::Current(), &store);
  for (int index = 0; index < 3; ++index) {
    engine::LoadErrors errors;
    ASSERT_TRUE(scenes.LoadSceneNow(index, errors)) << index;
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60.0);
    EXPECT_EQ(scenes.activeBuildIndex(), index);
  }
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
