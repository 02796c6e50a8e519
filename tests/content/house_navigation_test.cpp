// The gameplay house as it ships: its navigation mesh, baked at load from the kit pieces'
// colliders, reaches every room of both floors through the doorways and up the stairs, walls
// and furniture block it, the clown's waypoints lie on it, and a second load takes the cached bake.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/nav/navigation_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace content_test {
namespace {

constexpr int kGameplay = 1;

// Just inside a room's doorway from the corridor: always kept clear of furniture.
glm::vec3 DoorPoint(int storey, bool north, int index) {
  return {index * 4.f + 2.f, storey * 3.f, north ? 9.2f : 4.8f};
}

class HouseNavigation : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w.Open(kGameplay)) << w.failure; }

  engine::NavMeshPath Path(glm::vec3 from, glm::vec3 to) {
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path));
    return path;
  }

  ContentWorld w;
};

TEST_F(HouseNavigation, TheHouseHasTwoStoreysOfRoomsBesideItsCorridors) {
  int rooms = 0;
  for (const char* storey : {"/House/Ground Floor", "/House/Upper Floor"}) {
    engine::GameObject* floor = w.Find(storey);
    ASSERT_NE(floor, nullptr) << storey;
    for (std::size_t i = 0; i < floor->childCount(); ++i) {
      const std::string& name = floor->GetChild(i)->name();
      if (name != "Corridor" && name != "Walls") ++rooms;
    }
    EXPECT_NE(w.Find(std::string(storey) + "/Corridor"), nullptr);
  }
  EXPECT_GE(rooms, 24);
  EXPECT_NE(w.Find("/House/Stair Hall/Stairs"), nullptr);
}

TEST_F(HouseNavigation, EveryRoomOfBothFloorsIsReachableFromTheStart) {
  auto* nav = w.world.GetSystem<engine::NavigationSystem>();
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(nav->mesh(), nullptr) << "baked at load";
  const glm::vec3 start = w.Find("/PlayerStart")->transform().position();
  for (int storey : {0, 1}) {
    for (bool north : {false, true}) {
      for (int i = 0; i < 6; ++i) {
        const glm::vec3 to = DoorPoint(storey, north, i);
        SCOPED_TRACE(testing::Message() << "storey " << storey << (north ? " north" : " south") << " room " << i);
        auto hit = engine::NavMesh::SamplePosition(to, 0.3f, engine::NavMesh::kAllAreas);
        ASSERT_TRUE(hit.has_value()) << "the room's floor is on the mesh";
        EXPECT_NEAR(hit->position.y, to.y, 0.15f) << "on its own floor, not the one above or below";
        const engine::NavMeshPath path = Path(start, to);
        ASSERT_EQ(path.status(), engine::NavMeshPathStatus::Complete);
        if (storey == 1) {
          // The only way up is the flight in the stair hall, east of the block.
          const auto& c = path.corners();
          EXPECT_TRUE(std::any_of(c.begin(), c.end(), [](glm::vec3 p) { return p.x > 24.5f; }));
          EXPECT_GT(path.length(), glm::distance(start, to) + 10.f);
        }
      }
    }
  }
}

TEST_F(HouseNavigation, WallsAndFurnitureBlockTheMesh) {
  struct Case {
    const char* what;
    glm::vec3 from, to;
    float atLeast;  // metres of path
  };
  // Kitchen and dining room share a plain partition: the way round is through the corridor.
  // Dining and living room share a doorway: almost straight. Upstairs is one storey up the stairs.
  const Case cases[] = {
      {"kitchen to dining room", DoorPoint(0, false, 0), DoorPoint(0, false, 1), 6.5f},
      {"dining to living room", {7.4f, 0, 3}, {8.7f, 0, 3}, 1.f},
      {"corridor to the room above it", {12, 0, 7}, {12, 3, 7}, 25.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::NavMeshPath path = Path(c.from, c.to);
    ASSERT_EQ(path.status(), engine::NavMeshPathStatus::Complete);
    EXPECT_GE(path.length(), c.atLeast);
  }
  EXPECT_LT(Path({7.4f, 0, 3}, {8.7f, 0, 3}).length(), 3.f) << "through the side doorway, not round";
  // Inside a wall, under the bed or the bath: nothing to stand on.
  for (glm::vec3 blocked : {glm::vec3(4, 0, 3), glm::vec3(16.65f, 0, 12.8f), glm::vec3(14.8f, 0, 13.4f)}) {
    SCOPED_TRACE(testing::Message() << blocked.x << ", " << blocked.z);
    EXPECT_FALSE(engine::NavMesh::SamplePosition(blocked, 0.1f, engine::NavMesh::kAllAreas).has_value());
  }
  // Nothing outside the house: the front door is shut.
  EXPECT_FALSE(engine::NavMesh::SamplePosition({-2, 0, 7}, 1.f, engine::NavMesh::kAllAreas).has_value());
}

TEST_F(HouseNavigation, TheClownsWaypointsRingBothFloors) {
  engine::GameObject* ring = w.Find("/Waypoints");
  ASSERT_NE(ring, nullptr);
  ASSERT_GE(ring->childCount(), 2u);
  bool ground = false, upper = false;
  for (std::size_t i = 0; i < ring->childCount(); ++i) {
    const glm::vec3 p = ring->GetChild(i)->transform().position();
    const glm::vec3 next = ring->GetChild((i + 1) % ring->childCount())->transform().position();
    SCOPED_TRACE(ring->GetChild(i)->name());
    auto hit = engine::NavMesh::SamplePosition(p, 0.3f, engine::NavMesh::kAllAreas);
    ASSERT_TRUE(hit.has_value()) << "on the mesh";
    EXPECT_NEAR(hit->position.y, p.y, 0.15f);
    EXPECT_EQ(Path(p, next).status(), engine::NavMeshPathStatus::Complete) << "walks on to the next one";
    (p.y < 1.f ? ground : upper) = true;
  }
  EXPECT_TRUE(ground && upper);
}

TEST(HouseNavigationCache, ASecondLoadTakesTheCachedBake) {
  std::filesystem::path cache;
  std::uint64_t hash = 0;
  {
    ContentWorld first;
    ASSERT_TRUE(first.Open(kGameplay)) << first.failure;
    auto* nav = first.world.GetSystem<engine::NavigationSystem>();
    ASSERT_NE(nav->mesh(), nullptr);
    EXPECT_FALSE(nav->lastBuildFromCache());
    hash = nav->lastInputHash();
    cache = first.navigationCache();
    // Keep the folder for the second world.
    std::filesystem::copy(cache, cache.string() + "_kept", std::filesystem::copy_options::recursive);
  }
  const std::filesystem::path kept = cache.string() + "_kept";
  {
    ContentWorld second(kept);
    ASSERT_TRUE(second.Open(kGameplay)) << second.failure;
    auto* nav = second.world.GetSystem<engine::NavigationSystem>();
    ASSERT_NE(nav->mesh(), nullptr);
    EXPECT_TRUE(nav->lastBuildFromCache());
    EXPECT_EQ(nav->lastInputHash(), hash) << "the same house gives the same inputs";
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({2, 0, 7}, {27, 3, 8.5f}, engine::NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Complete);
  }
  std::filesystem::remove_all(kept);
}

}  // namespace
}  // namespace content_test
