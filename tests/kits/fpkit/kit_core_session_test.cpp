// What the kit's core sets up beyond the player: the save manager's scene change, start-up on
// creation, and a shut-down that works from a scene without a core.
#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/kit_core.h"
#include "kits/fpkit/register_types.h"
#include "kits/fpkit/save_game_manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

engine::GameObject* MakePlayer(engine::World& world) {
  engine::GameObject& p = world.CreateGameObject("FPSController");
  p.AddComponent<fpkit::FirstPersonController>();
  return &p;
}

engine::GameObject* MakeManagers(engine::World& world) {
  engine::GameObject& m = world.CreateGameObject("KitManagers");
  m.AddComponent<fpkit::SaveGameManager>();
  return &m;
}

struct KitSessionTest : ::testing::Test {
  KitSessionTest() {
    fpkit::RegisterFpkitTypes();
    engine::BuildList list;
    list.Add("a", "a.scene.yaml");
    list.Add("b", "b.scene.yaml");
    scenes = &w->AddSystem<engine::SceneManager>(w.world(), list);
  }
  fpkit::KitCore& Core(const char* name = "Kit") {
    auto& core = w.Make(name).AddComponent<fpkit::KitCore>();
    core.SetPlayerFactory(MakePlayer);
    core.SetManagersFactory(MakeManagers);
    return core;
  }
  testing_support::TestWorld w;
  engine::SceneManager* scenes = nullptr;
};

TEST_F(KitSessionTest, StartUpGivesTheSaveManagerTheEnginesSceneChange) {
  fpkit::KitCore& core = Core();
  ASSERT_TRUE(core.StartUp());
  fpkit::SaveGameManager* saves = fpkit::SaveGameManager::Instance();
  ASSERT_NE(saves, nullptr);
  EXPECT_TRUE(saves->hasSceneLoader());
  EXPECT_TRUE(saves->ChangeSceneWithoutSaving(1)) << "the load of build index 1 is under way";
  EXPECT_FALSE(saves->ChangeSceneWithoutSaving(7)) << "an index the build list lacks is refused";
}

TEST_F(KitSessionTest, ASceneChangeTheGameInstalledIsKept) {
  fpkit::KitCore& core = Core();
  int asked = -1;
  core.SetManagersFactory([&](engine::World& world) {
    engine::GameObject* m = MakeManagers(world);
    m->GetComponent<fpkit::SaveGameManager>()->SetSceneLoader([&](int i) {
      asked = i;
      return true;
    });
    return m;
  });
  ASSERT_TRUE(core.StartUp());
  EXPECT_TRUE(fpkit::SaveGameManager::Instance()->ChangeSceneWithoutSaving(1));
  EXPECT_EQ(asked, 1);
}

TEST_F(KitSessionTest, StartUpOnCreateStartsOnceAndShutDownKitNeedsNoCore) {
  auto& o = w.Make("Kit");
  o.SetActive(false);
  auto& core = o.AddComponent<fpkit::KitCore>();
  core.SetPlayerFactory(MakePlayer);
  core.startUpOnCreate = true;
  o.SetActive(true);
  ASSERT_TRUE(core.isRunning());
  w.log().Clear();
  // A second core that starts on creation finds the kit running and leaves it be, quietly.
  auto& other = w.Make("Kit2");
  other.SetActive(false);
  other.AddComponent<fpkit::KitCore>().startUpOnCreate = true;
  other.SetActive(true);
  EXPECT_EQ(w.log().CountContaining({"already running"}), 0);
  // Both cores go (as with the scene that held them); the kit still runs and still shuts down.
  engine::Destroy(o);
  engine::Destroy(other);
  w.Step();
  ASSERT_NE(w->Find("FPSController"), nullptr);
  ASSERT_EQ(fpkit::KitCore::Instance(), nullptr);
  fpkit::KitCore::ShutDownKit();
  w.Step();
  EXPECT_EQ(w->Find("FPSController"), nullptr);
  fpkit::KitCore::ShutDownKit();  // nothing left: nothing happens
  w.Step();
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace
