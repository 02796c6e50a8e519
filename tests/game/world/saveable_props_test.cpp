// The saveable props through the first-person kit's saved games: each test builds a level,
// changes it, saves, builds the same level again in a new world (a later session) and loads.
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/fuse_box.h"
#include "game/world/object_state_manager.h"
#include "game/world/portal_teleporter.h"
#include "kits/fpkit/save_game_manager.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace world_test {
namespace {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> n{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vesk-world-save-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A level with two fuse boxes of one name, a played cutscene object and two teleporters of one
// name (one-shot and reusable), each with its own destination and swap objects.
struct Level {
  explicit Level(WorldFixture& f, const std::filesystem::path& saves) {
    manager = &f.w.Make("SaveManager").AddComponent<fpkit::SaveGameManager>();
    manager->SetDirectory(saves);
    engine::GameObject& level = f.w.Make("Level");
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& box = f.w.Make("FuseBox", &level);
      fuses.push_back(&f.w.Make("Fuse", &box));
      boxes.push_back(&box.AddComponent<vesk::FuseBox>());
      boxes.back()->fuse = fuses.back();
    }
    played = &f.w.Make("Cutscene", &level);
    state = &played->AddComponent<vesk::ObjectStateManager>();
    state->shouldBeEnabled = true;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& portal = f.w.Make("Portal", &level);
      portal.transform().SetPosition({10.f * static_cast<float>(i), 0, 0});
      portal.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
      auto& t = portal.AddComponent<vesk::PortalTeleporter>();
      t.triggerOnce = i == 0;
      engine::GameObject& target = f.w.Make("Target", &portal);
      target.transform().SetPosition({10.f * static_cast<float>(i), 0, 50});
      t.portalPos = &target.transform();
      t.objectToDisable = &f.w.Make("Wall", &portal);
      t.objectToEnable = &f.w.Make("Opening", &portal);
      t.objectToEnable->SetActive(false);
      portals.push_back(&t);
    }
  }

  fpkit::SaveGameManager* manager = nullptr;
  std::vector<vesk::FuseBox*> boxes;
  std::vector<engine::GameObject*> fuses;
  engine::GameObject* played = nullptr;
  vesk::ObjectStateManager* state = nullptr;
  std::vector<vesk::PortalTeleporter*> portals;
};

// A kinematic player body moved by its transform.
engine::GameObject& Player(WorldFixture& f, glm::vec3 at) {
  engine::GameObject& p = f.w.Make("Player");
  p.SetTag("Player");
  p.transform().SetPosition(at);
  p.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
  p.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  return p;
}

TEST(SaveablePropsTest, RecordsHoldTheObjectNameAndTheFlag) {
  TempDir saves;
  WorldFixture f;
  Level level(f, saves.path());
  f.w.Step();
  level.boxes[1]->placeBattery();
  level.state->HasPlayed();
  EXPECT_EQ(level.boxes[0]->CaptureState(), (fpkit::SaveRecord{"FuseBox", 0, 0.f, false}));
  EXPECT_EQ(level.boxes[1]->CaptureState(), (fpkit::SaveRecord{"FuseBox", 0, 0.f, true}));
  EXPECT_EQ(level.state->CaptureState(), (fpkit::SaveRecord{"Cutscene", 0, 0.f, false}));
  EXPECT_EQ(level.portals[0]->CaptureState(), (fpkit::SaveRecord{"Portal", 0, 0.f, false}));
  EXPECT_NE(level.boxes[0]->saveKey(), level.boxes[1]->saveKey());
  EXPECT_NE(level.portals[0]->saveKey(), level.portals[1]->saveKey());
  EXPECT_TRUE(level.played->activeSelf()) << "marking does not change the object at once";
}

// Saved after the second box got its fuse: in the next session only that box shows one, whether
// the game is loaded before the level's first frame or after it.
TEST(SaveablePropsTest, FuseBoxesOfOneNameComeBackEachWithItsOwnFuse) {
  for (bool loadBeforeFirstFrame : {true, false}) {
    SCOPED_TRACE(loadBeforeFirstFrame ? "loaded before the first frame" : "loaded after it");
    TempDir saves;
    {
      WorldFixture f;
      Level level(f, saves.path());
      f.w.Step();
      EXPECT_FALSE(level.fuses[0]->activeSelf()) << "hidden on the first frame";
      level.boxes[1]->placeBattery();
      ASSERT_TRUE(level.manager->SaveGame());
    }
    WorldFixture f;
    Level level(f, saves.path());
    if (!loadBeforeFirstFrame) f.w.Step();
    ASSERT_TRUE(level.manager->LoadGame());
    f.w.Step(2);
    EXPECT_FALSE(level.fuses[0]->activeSelf());
    EXPECT_TRUE(level.fuses[1]->activeSelf()) << "the first frame keeps the restored fuse";
    EXPECT_TRUE(level.boxes[1]->HasFuse());
    EXPECT_TRUE(f.w.log().errors().empty()) << f.w.log().errors().front();
  }
}

TEST(SaveablePropsTest, AnObjectMarkedAsPlayedIsInactiveAfterLoading) {
  for (bool playedBeforeSave : {true, false}) {
    SCOPED_TRACE(playedBeforeSave);
    TempDir saves;
    {
      WorldFixture f;
      Level level(f, saves.path());
      f.w.Step();
      if (playedBeforeSave) level.state->HasPlayed();
      else level.state->Enable();
      ASSERT_TRUE(level.manager->SaveGame());
    }
    WorldFixture f;
    Level level(f, saves.path());
    f.w.Step();
    ASSERT_TRUE(level.manager->LoadGame());
    EXPECT_EQ(level.played->activeSelf(), !playedBeforeSave);
    EXPECT_EQ(level.state->shouldBeEnabled, !playedBeforeSave);
  }
}

// A one-shot teleporter: used once, it swaps its objects; after loading they stay swapped and it
// does not teleport again. The reusable one beside it, of the same name, keeps its own state.
TEST(SaveablePropsTest, AOneShotTeleporterStaysSpentAcrossASavedGame) {
  TempDir saves;
  {
    WorldFixture f(0.02);
    Level level(f, saves.path());
    engine::GameObject& player = Player(f, {0, 0, -5});
    f.w.Step();
    player.transform().SetPosition({0, 0, 0});
    f.w.Step(3);
    EXPECT_NEAR(player.transform().position().z, 50.f, 1e-3) << "sent to the destination";
    EXPECT_TRUE(level.portals[0]->HasTriggered());
    EXPECT_TRUE(level.portals[0]->objectToEnable->activeSelf());
    EXPECT_FALSE(level.portals[0]->objectToDisable->activeSelf());
    ASSERT_TRUE(level.manager->SaveGame());
  }
  WorldFixture f(0.02);
  Level level(f, saves.path());
  engine::GameObject& player = Player(f, {0, 0, -5});
  f.w.Step();
  ASSERT_TRUE(level.manager->LoadGame());
  EXPECT_TRUE(level.portals[0]->objectToEnable->activeSelf());
  EXPECT_FALSE(level.portals[0]->objectToDisable->activeSelf());
  EXPECT_FALSE(level.portals[1]->objectToEnable->activeSelf()) << "the other portal was not used";
  player.transform().SetPosition({0, 0, 0});
  f.w.Step(3);
  EXPECT_NEAR(player.transform().position().z, 0.f, 1e-3) << "spent: no second teleport";
}

// Without triggerOnce the portal teleports on every entry after the player has left, and never
// swaps its objects.
TEST(SaveablePropsTest, AReusableTeleporterRearmsWhenThePlayerLeaves) {
  TempDir saves;
  WorldFixture f(0.02);
  Level level(f, saves.path());
  vesk::PortalTeleporter& portal = *level.portals[1];
  engine::GameObject& player = Player(f, {10, 0, -5});
  f.w.Step();
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    player.transform().SetPosition({10, 0, 0});
    f.w.Step(3);
    EXPECT_NEAR(player.transform().position().z, 50.f, 1e-3);
    EXPECT_FALSE(portal.HasTriggered()) << "re-armed once the player left the volume";
    EXPECT_FALSE(portal.objectToEnable->activeSelf());
    EXPECT_TRUE(portal.objectToDisable->activeSelf());
  }
  // Bodies that are not the player pass through.
  engine::GameObject& crate = f.w.Make("Crate");
  crate.transform().SetPosition({10, 0, -5});
  crate.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
  crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  f.w.Step();
  crate.transform().SetPosition({10, 0, 0});
  f.w.Step(3);
  EXPECT_NEAR(crate.transform().position().z, 0.f, 1e-3);
}

}  // namespace
}  // namespace world_test
