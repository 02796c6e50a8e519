/*
 * Plays one complete exit from the pause menu in the gameplay scene, from a filled inventory and a
 * paused game to the menu scene being active, checking the immediate effects before any frame is
 * stepped.
 */
#include "core_world.h"
#include "game/core/vesk_game_menu.h"
#include "kits/fpkit/inventory.h"

namespace {

using core_test::CoreWorld;

TEST(VeskGameMenuTest, ExitClosesTheMenuClearsTheInventoryAndLoadsTheMenuScene) {
  CoreWorld w;  // the menu, with the persistent manager and its loading screen
  w.manager().LoadScene(1);
  ASSERT_GT(w.StepUntilIdle(), 0);
  ASSERT_EQ(w.scenes().activeBuildIndex(), 1);
  auto& holder = w->CreateGameObject("PauseMenu");
  auto& inventory = holder.AddComponent<fpkit::Inventory>();
  ASSERT_TRUE(inventory.Add({"key", "Key", ""}));
  auto& menu = holder.AddComponent<vesk::VeskGameMenu>();
  int exitHook = 0;
  menu.onExit.AddListener([&] { ++exitHook; });
  // Left standing, these values would turn the exit into a staged swap or send it to scene 2, so
  // Exit has to overwrite both.
  w.manager().isFakeLoading = true;  // whatever a caller left there
  w.manager().sceneToLoad = 2;
  menu.Pause();
  ASSERT_TRUE(menu.isPaused());

  menu.Exit();
  EXPECT_FALSE(menu.isPaused());
  EXPECT_EQ(inventory.count(), 0u);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(exitHook, 1);
  EXPECT_EQ(w.manager().sceneToLoad, 0);
  EXPECT_FALSE(w.manager().isFakeLoading);
  EXPECT_TRUE(w.manager().IsLoading());
  EXPECT_GT(w.StepUntilIdle(), 0);
  EXPECT_EQ(w.scenes().activeBuildIndex(), 0);
}

}  // namespace
