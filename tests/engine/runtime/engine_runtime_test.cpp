/*
 * Checks a world set up by EngineRuntime::Install: the systems it holds, the scenes it can run and
 * the order its systems take in a frame. One test loads each listed scene in turn and steps it,
 * another loads a small scene from text to check rectangle layout, and the last compares the
 * systems' order values without stepping at all. Every test builds its own world, and a settings
 * store passed to Install is declared before the world so that it outlives it.
 */
#include "engine/runtime/engine_runtime.h"

#include "engine/anim/animator_system.h"
#include "engine/anim/cutscene_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/register_game_types.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The log is captured before anything is registered or installed, so an error logged at any stage,
// from registration to the last frame, fails the check at the end.
TEST(EngineRuntimeTest, AGameWorldRunsTheShippedScenesWithEverySystem) {
  testing_support::LogCapture log;
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();  // the shipped scenes are made of the game's components
  auto store = engine::SettingsStore::InMemory();
  engine::World world;
  engine::LoadErrors listErrors;
  auto& scenes = engine::EngineRuntime::Install(world, {{}, {}, &store}, listErrors);
  EXPECT_TRUE(listErrors.empty());
  // Has to stop the test on failure, because the loop below loads indices 0 to 2.
  ASSERT_EQ(scenes.buildList().count(), 3);
  EXPECT_NE(world.GetSystem<engine::PhysicsSystem>(), nullptr);
  EXPECT_NE(world.GetSystem<engine::NavigationSystem>(), nullptr);
  EXPECT_NE(world.GetSystem<engine::EventSystem>(), nullptr);
  // Compares addresses: the current store must be the very object passed to Install, not a copy or
  // a default one.
  EXPECT_EQ(&engine::StoreSystem::Current(), &store);
  for (int index = 0; index < 3; ++index) {
    engine::LoadErrors errors;
    ASSERT_TRUE(scenes.LoadSceneNow(index, errors)) << index;
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60.0);
    // Checked after five frames rather than straight after loading, so a scene that moved on to
    // another one by itself would be caught too.
    EXPECT_EQ(scenes.activeBuildIndex(), index);
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// A rectangle written without `position` sits on its anchors whatever its parent's pivot: a
// label stretched over its button covers the button, not a box centred on the button's corner.
TEST(EngineRuntimeTest, RectsWithoutAPositionSitOnTheirAnchorsUnderAnyPivot) {
  engine::EngineRuntime::RegisterTypes();
  // The centre and the four corners. With the pivot at the centre, pivot and centre coincide, so
  // only the other four can tell a child placed from the pivot from one placed on its anchors.
  const glm::vec2 pivots[] = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const glm::vec2 pivot : pivots) {
    SCOPED_TRACE(fmt::format("parent pivot {}, {}", pivot.x, pivot.y));
    engine::World world;
    engine::LoadErrors errors;
    // Doubled braces are fmt's escape for a literal brace; the two single pairs take the pivot's x
    // and y.
    const std::string text = fmt::format(R"(
objects:
  - name: Button
    rect: {{anchors: {{min: [0.5, 0.5], max: [0.5, 0.5]}}, pivot: [{}, {}], position: [300, 200], size: [200, 70]}}
    children:
      - name: Label
        rect: {{anchors: {{min: [0, 0], max: [1, 1]}}, size: [0, 0]}}
      - name: Dot
        rect: {{size: [10, 10]}}
)", pivot.x, pivot.y);
    auto* scene = engine::SceneLoader::LoadText(world, text, "pivots.scene.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors.front().ToString());
    // The path must name an object whose transform is a RectTransform, since static_cast doesn't
    // check it.
    const auto corners = [&](const char* path) {
      return static_cast<engine::RectTransform&>(world.Find(path)->transform()).GetWorldCorners();
    };
    const auto button = corners("/Button");
    const auto label = corners("/Button/Label");
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(label[i].x, button[i].x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(label[i].y, button[i].y, 1e-3f) << "corner " << i;
    }
    const auto dot = corners("/Button/Dot");
    // The mean of two opposite corners is the centre. For pivot (0, 0) the 200 by 70 button's
    // centre lies (100, 35) from its pivot, so a dot placed on the pivot would miss by that much.
    EXPECT_NEAR((dot[0].x + dot[2].x) / 2, (button[0].x + button[2].x) / 2, 1e-3f) << "centred on its anchor";
    EXPECT_NEAR((dot[0].y + dot[2].y) / 2, (button[0].y + button[2].y) / 2, 1e-3f);
  }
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
  // Each list is written in the expected running order. The systems under "alone" are held to no
  // order among themselves, only to being present and having a slot of their own.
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
  // One set for all phases, so two systems with equal order values are caught even when they
  // belong to different phases.
  std::set<int> slots;
  for (const auto& [phase, systems] : phases) {
    for (std::size_t i = 0; i < systems.size(); ++i) {
      const auto& [name, system] = systems[i];
      ASSERT_NE(system, nullptr) << name;
      EXPECT_TRUE(slots.insert(system->order()).second) << name << " shares its slot";
      // Comparing neighbours is enough to order a whole phase: the four "advance" systems need
      // three comparisons. Phases aren't compared with one another.
      if (phase != "alone" && i > 0) {
        EXPECT_LT(systems[i - 1].second->order(), system->order()) << phase << ": " << systems[i - 1].first
                                                                    << " must run before " << name;
      }
    }
  }
}

}  // namespace
