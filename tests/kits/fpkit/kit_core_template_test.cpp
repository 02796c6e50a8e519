/*
 * Starts the kit from a player template on disk: the test writes the file, loads it through the
 * asset database and hands it to a core that has no factories. The player must then stand at the
 * start point with its controller, and be gone after shut-down.
 */
#include "engine/scene/asset_database.h"
#include "engine/scene/register_types.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/kit_core.h"
#include "kits/fpkit/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The player comes from a template file of the game's assets when no factory is set.
TEST(KitCoreTemplateTest, StartUpInstantiatesThePlayerTemplateAtTheStartPoint) {
  fpkit::RegisterFpkitTypes();
  engine::RegisterSceneTypes();
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("vesk-kit-template-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // the database reads it.
  std::ofstream(root / "player.template.yaml") << "name: Player\n"
                                                  "components:\n"
                                                  "  - type: CharacterController\n"
                                                  "  - type: FirstPersonController\n";
  {
    // The inner block destroys the world and its asset database before their directory is removed.
    testing_support::TestWorld w;
    auto& db = w->AddSystem<engine::AssetDatabase>(root);
    w.Make("PlayerStart").transform().SetPosition({5, 0, 5});
    auto& core = w.Make("Core").AddComponent<fpkit::KitCore>();
    core.playerTemplate = db.Load("player.template.yaml");
    ASSERT_TRUE(core.playerTemplate);
    ASSERT_TRUE(core.StartUp());
    ASSERT_NE(core.player(), nullptr);
    EXPECT_NE(core.player()->GetComponent<fpkit::FirstPersonController>(), nullptr);
    EXPECT_NEAR(core.player()->transform().position().x, 5.f, 1e-4);
    EXPECT_TRUE(w.log().errors().empty());
    core.ShutDown();
    w.Step();
    EXPECT_EQ(w->Find("Player"), nullptr);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
