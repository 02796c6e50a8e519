#include "engine/runtime/engine_runtime.h"

#include "engine/anim/animator_system.h"
#include "engine/anim/cutscene_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/register_game_types.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(EngineRuntimeTest, AGameWorldRunsTheShippedScenesWithEverySystem) {
  testing_support::LogCapture log;
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();  // the shipped scenes are made of the game's components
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

// The frame order of a whole game world: within each phase the installed systems (and those added
// on first use) run in the documented order, and no two share a slot, so the order never depends
// on which was added first.
TEST(EngineRuntimeTest, FrameOrderOfTheInstalledSystems) {
  auto store = engine::SettingsStore::InMemory();
  engine::World world;
  engine::LoadErrors listErrors;
  (void)engine::EngineRuntime::Install(world, {{}, {}, &store}, listErrors);
  // Added on first use by their components; added here in reverse of their running order.
  (void)engine::AudioSystem::For(world);
  (void)engine::AnimatorSystem::For(world);
  (void)engine::CutsceneSystem::For(world);

  using Entry = std::pair<std::string, const engine::WorldSystem*>;
  const std::vector<std::pair<std::string, std::vector<Entry>>> phases = {
      {"input", {{"InputSystem", world.GetSystem<engine::InputSystem>()},
                 {"EventSystem", world.GetSystem<engine::EventSystem>()}}},
      {"advance", {{"NavigationSystem", world.GetSystem<engine::NavigationSystem>()},
                   {"CutsceneSystem", world.GetSystem<engine::CutsceneSystem>()},
                   {"AnimatorSystem", world.GetSystem<engine::AnimatorSystem>()},
                   {"AudioSystem", world.GetSystem<engine::AudioSystem>()}}},
      {"end of frame", {{"SceneManager", world.GetSystem<engine::SceneManager>()},
                        {"StoreSystem", world.GetSystem<engine::StoreSystem>()}}},
      {"alone", {{"PhysicsSystem", world.GetSystem<engine::PhysicsSystem>()},
                 {"UiSystem", world.GetSystem<engine::UiSystem>()},
                 {"AssetDatabase", world.GetSystem<engine::AssetDatabase>()}}},
  };
  std::set<int> slots;
  for (const auto& [phase, systems] : phases) {
    for (std::size_t i = 0; i < systems.size(); ++i) {
      const auto& [name, system] = systems[i];
      ASSERT_NE(system, nullptr) << name;
      EXPECT_TRUE(slots.insert(system->order()).second) << name << " shares its slot";
      if (phase != "alone" && i > 0) {
        EXPECT_LT(systems[i - 1].second->order(), system->order()) << phase << ": " << systems[i - 1].first
                                                                    << " must run before " << name;
      }
    }
  }
}

}  // namespace
