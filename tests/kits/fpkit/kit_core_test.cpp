/*
 * Runs a kit core through start-up, shut-down, a scene change and a failed start. The fixture
 * gives the core factories for a player and a managers object and puts a start point in the scene;
 * StartUp() makes both objects and places the player. The running kit belongs to the world and not
 * to one core, which is why a core in another scene can report and stop it. After a shut-down or a
 * failed start the tests step the world before they check that the objects are gone.
 */
#include "kits/fpkit/kit_core.h"

#include "engine/physics/character_controller.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"
#include "kits/fpkit/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

// Has no content because the template test checks just which asset is passed on, not what is in
// it.
struct FakeTemplate : engine::Asset {
  VESK_TYPE(FakeTemplate, engine::Asset)
};

struct KitCoreTest : ::testing::Test {
  KitCoreTest() {
    fpkit::RegisterFpkitTypes();
    engine::GameObject& start = w.Make("PlayerStart");
    start.transform().SetPosition({5, 1, 3});
    // A quarter turn about the vertical axis, which the controller must report as a yaw of 90
    // degrees.
    start.transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    core = &w.Make("Kit").AddComponent<fpkit::KitCore>();
    core->SetPlayerFactory([](engine::World& world) {
      engine::GameObject& p = world.CreateGameObject("FPSController");
      world.CreateGameObject("Camera", &p);
      p.AddComponent<engine::CharacterController>();
      p.AddComponent<fpkit::FirstPersonController>();
      return &p;
    });
    core->SetManagersFactory([](engine::World& world) {
      engine::GameObject& m = world.CreateGameObject("KitManagers");
      m.AddComponent<fpkit::InteractionManager>();
      m.AddComponent<fpkit::Inventory>();
      return &m;
    });
  }
  testing_support::TestWorld w;
  // Points at a component owned by the world above, so it must not be used once its object is
  // destroyed.
  fpkit::KitCore* core = nullptr;
};

TEST_F(KitCoreTest, StartUpPlacesThePlayerAtTheStartPoint) {
  ASSERT_TRUE(core->StartUp());
  ASSERT_TRUE(core->isRunning());
  engine::GameObject* player = core->player();
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(glm::distance(player->transform().position(), glm::vec3(5, 1, 3)), 0.f, 1e-4f);
  // The controller keeps a yaw of its own, so placing the player has to set that as well as the
  // transform.
  EXPECT_NEAR(player->GetComponent<fpkit::FirstPersonController>()->yaw(), 90.f, 1e-3f);
  EXPECT_EQ(&player->scene(), &w->persistentScene()) << "the kit outlives scene switches";
  EXPECT_NE(fpkit::InteractionManager::Instance(), nullptr);
  EXPECT_NE(fpkit::FirstPersonController::Current(), nullptr);
  EXPECT_FALSE(core->StartUp()) << "a second start-up is refused";
  // The refused second start must not have run the player factory, or there would be two
  // controllers.
  EXPECT_EQ(w->FindObjectsOfType<fpkit::FirstPersonController>().size(), 1u);
}

TEST_F(KitCoreTest, ShutDownRemovesWhatStartUpMade) {
  ASSERT_TRUE(core->StartUp());
  w.Step();
  core->ShutDown();
  w.Step();
  EXPECT_FALSE(core->isRunning());
  EXPECT_EQ(w->Find("FPSController"), nullptr);
  EXPECT_EQ(w->Find("KitManagers"), nullptr);
  EXPECT_EQ(fpkit::InteractionManager::Instance(), nullptr);
  EXPECT_NE(w->Find("PlayerStart"), nullptr) << "the scene's own objects stay";
  ASSERT_TRUE(core->StartUp()) << "and the kit can start again";
  EXPECT_NE(w->Find("FPSController"), nullptr);
}

TEST_F(KitCoreTest, ANewSceneMovesThePlayerToItsStartAndItsCoreCanShutDown) {
  ASSERT_TRUE(core->StartUp());
  engine::Scene& house = w->CreateScene("House", 1);
  // The start point sits below another object here, so the search for it has to go deeper than the
  // scene's root objects.
  engine::GameObject& start = w->CreateGameObjectIn(house, "Spawn", nullptr);
  engine::GameObject& point = w->CreateGameObjectIn(house, "PlayerStart", &start);
  point.transform().SetPosition({-2, 1, 7});
  point.transform().SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  // This core gets no factories and is not started, so what it reports below can come just from
  // the kit the first core started.
  auto& houseCore = w->CreateGameObjectIn(house, "HouseKit", nullptr).AddComponent<fpkit::KitCore>();
  // Activating the scene is what moves the player; StartUp() is not called again.
  w->ActivateScene(house);
  engine::GameObject* player = core->player();
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(glm::distance(player->transform().position(), glm::vec3(-2, 1, 7)), 0.f, 1e-4f);
  EXPECT_NEAR(player->GetComponent<fpkit::FirstPersonController>()->yaw(), 180.f, 1e-3f);
  EXPECT_TRUE(houseCore.isRunning()) << "one kit per world, whichever core started it";
  houseCore.ShutDown();
  w.Step();
  EXPECT_FALSE(core->isRunning());
  EXPECT_EQ(w->Find("FPSController"), nullptr);
}

TEST_F(KitCoreTest, FailedStartUpLeavesNothingBehind) {
  // The player factory from the fixture still works, so the failure comes from the managers alone
  // and a player left in the world would show up below.
  core->SetManagersFactory([](engine::World&) { return nullptr; });
  EXPECT_FALSE(core->StartUp());
  w.Step();
  EXPECT_FALSE(core->isRunning());
  EXPECT_EQ(w->Find("FPSController"), nullptr);
  EXPECT_GE(w.log().CountContaining({"managers were not made"}), 1);
}

TEST_F(KitCoreTest, TemplatesGoThroughTheInstalledInstantiator) {
  engine::Asset* asked = nullptr;
  fpkit::KitCore::SetTemplateInstantiator([&](engine::World& world, engine::Asset& a) {
    asked = &a;
    return &world.CreateGameObject("FromTemplate");
  });
  FakeTemplate asset;
  // Both factories are cleared so that the player has to come from the template. No managers
  // template is set, and the start still succeeds.
  core->SetPlayerFactory(nullptr);
  core->SetManagersFactory(nullptr);
  core->playerTemplate = &asset;
  EXPECT_TRUE(core->StartUp());
  EXPECT_EQ(asked, &asset);
  EXPECT_EQ(core->player()->name(), "FromTemplate");
  // The instantiator is static and would outlive this test, while its lambda refers to the local
  // variable asked.
  fpkit::KitCore::SetTemplateInstantiator(nullptr);
}

}  // namespace
