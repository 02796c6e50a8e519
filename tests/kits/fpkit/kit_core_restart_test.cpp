// The kit restarted from a scene that holds no core: the mini-game returns to play after the
// menu's core shut the kit down and went with its scene.
#include "engine/physics/character_controller.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/kit_core.h"
#include "kits/fpkit/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

struct KitCoreRestartTest : ::testing::Test {
  KitCoreRestartTest() { fpkit::RegisterFpkitTypes(); }

  // Makes a core with both factories set but does not start it. RestartKit() runs the player
  // factory again after this core is destroyed, so the lambda captures the fixture and not the
  // core or a local.
  fpkit::KitCore& MakeCore(testing_support::TestWorld& world) {
    auto& core = world.Make("Kit").AddComponent<fpkit::KitCore>();
    core.SetPlayerFactory([this](engine::World& wld) {
      ++made;
      engine::GameObject& p = wld.CreateGameObject("FPSController");
      p.AddComponent<engine::CharacterController>();
      p.AddComponent<fpkit::FirstPersonController>();
      return &p;
    });
    core.SetManagersFactory([](engine::World& wld) {
      engine::GameObject& m = wld.CreateGameObject("KitManagers");
      m.AddComponent<fpkit::InteractionManager>();
      return &m;
    });
    return core;
  }

  // Counts player factory calls. It is declared before the world, so it is still alive while the
  // world is being torn down.
  int made = 0;
  testing_support::TestWorld w;
};

TEST_F(KitCoreRestartTest, WithoutACoreTheLastStartUpIsMadeAgain) {
  fpkit::KitCore& core = MakeCore(w);
  ASSERT_TRUE(core.StartUp());
  core.ShutDown();
  engine::Destroy(core.gameObject());  // the scene that shut the kit down is gone with its core
  w.Step();
  ASSERT_EQ(fpkit::KitCore::Instance(), nullptr);
  ASSERT_EQ(w->Find("FPSController"), nullptr);

  EXPECT_TRUE(fpkit::KitCore::RestartKit());
  // One call came from StartUp() and one from RestartKit(), which reused the factory although the
  // core that was given it is gone.
  EXPECT_EQ(made, 2);
  engine::GameObject* player = w->Find("FPSController");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(&player->scene(), &w->persistentScene()) << "kept across loads, as the first start-up was";
  EXPECT_NE(fpkit::InteractionManager::Instance(), nullptr);
  w.Step();
  EXPECT_TRUE(w->FindObjectsOfType<fpkit::KitCore>().empty()) << "the stand-in core leaves nothing behind";

  // Cleared so that the count below covers just the refused restart.
  w.log().Clear();
  EXPECT_FALSE(fpkit::KitCore::RestartKit()) << "a running kit is not made twice";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(w.log().CountContaining({"already running"}), 1);
}

TEST_F(KitCoreRestartTest, ALoadedCoreIsUsedAndAWorldThatNeverStartedTheKitCannotRestart) {
  // Nothing has started the kit in this world, so there is no start-up to repeat, even if another
  // test in the process ran a kit in a world of its own.
  EXPECT_FALSE(fpkit::KitCore::RestartKit());
  EXPECT_EQ(w.log().CountContaining({"never started"}), 1);
  EXPECT_EQ(w->Find("FPSController"), nullptr);
  // This core has its factories but was not started, so the restart goes through it and the
  // factory count moves from 0 to 1.
  MakeCore(w);
  EXPECT_TRUE(fpkit::KitCore::RestartKit()) << "the scene's own core starts it";
  EXPECT_EQ(made, 1);
}

}  // namespace
