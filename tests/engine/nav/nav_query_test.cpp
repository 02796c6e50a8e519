#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "nav_fixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using nav_tests::NavTest;

TEST_F(NavTest, TheRouteAroundAWallTurnsAtItsEndAndSumsItsCorners) {
  Floor();
  Wall();
  Build();
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, engine::NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Complete);
  const auto& c = path.corners();
  ASSERT_GE(c.size(), 3u);
  EXPECT_NEAR(glm::distance(c.front(), glm::vec3(-5, 0, -5)), 0.f, 0.2f);
  EXPECT_NEAR(glm::distance(c.back(), glm::vec3(5, 0, -5)), 0.f, 0.2f);
  float sum = 0;
  for (std::size_t i = 1; i < c.size(); ++i) {
    sum += glm::distance(c[i - 1], c[i]);
    // Any leg from one side of the wall to the other passes beyond its end.
    if ((c[i - 1].x < -0.2f) != (c[i].x < -0.2f)) {
      EXPECT_GT(c[i - 1].z, 2.3f) << i;
      EXPECT_GT(c[i].z, 2.3f) << i;
    }
  }
  EXPECT_FLOAT_EQ(path.length(), sum);
  // Round the wall's end kept half a metre off it: about 2 * |(4.3, 7.5)| + 1.4.
  EXPECT_NEAR(path.length(), 2.f * std::hypot(4.3f, 7.5f) + 1.4f, 0.6f);
}

TEST_F(NavTest, MovingAlongTheSurfaceStopsAtTheWall) {
  Floor();
  Wall();
  Build();
  const glm::vec3 at = nav.mesh()->MoveAlongSurface({-5, 0, -5}, {5, 0, -5}, engine::NavMesh::kAllAreas);
  EXPECT_NEAR(at.x, -0.2f - 0.5f, 0.2f);  // the wall face less the agent radius
  EXPECT_NEAR(at.z, -5.f, 0.01f);
  EXPECT_NEAR(at.y, 0.f, 0.15f);
}

TEST_F(NavTest, AnIslandThatCannotBeReachedGivesAPartialPathToTheClosestPoint) {
  Floor();
  Box("Island", {16, -0.1f, 0}, {4, 0.2f, 4});
  Build();
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, 0}, {16, 0, 0}, engine::NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Partial);
  EXPECT_NEAR(path.corners().back().x, 9.5f, 0.3f);  // the near edge, less the agent radius
  EXPECT_NEAR(path.corners().back().z, 0.f, 0.3f);

  // Off every mesh: nothing at all.
  EXPECT_FALSE(engine::NavMesh::CalculatePath({0, 0, 0}, {0, 0, 40}, engine::NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners().empty());
  EXPECT_EQ(path.length(), 0.f);
}

// The floor is cut into several polygons by the wall; the end sits on an island beyond the far
// side. The path must end at the floor's point nearest the island, across the wall from the
// start, not somewhere on the start's own polygon.
TEST_F(NavTest, APartialPathEndsAtTheReachablePointNearestTheTarget) {
  Floor();
  Wall();
  Box("Island", {16, -0.1f, -5}, {4, 0.2f, 4});
  Build();
  ASSERT_GT(nav.mesh()->polygonCount(), 1);
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, -5}, {16, 0, -5}, engine::NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Partial);
  ASSERT_GE(path.corners().size(), 3u);  // round the wall's end
  EXPECT_NEAR(path.corners().back().x, 9.5f, 0.3f);
  EXPECT_NEAR(path.corners().back().z, -5.f, 0.3f);
  EXPECT_GT(path.length(), 14.5f + 2.f);  // longer than straight across: it went round
}

struct SampleCase {
  const char* name;
  glm::vec3 point;
  float maxDistance;
  bool found;
  glm::vec3 expect;
};

class SampleTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, FindsTheNearestMeshPointWithinReach) {
  Floor();
  Build();
  const SampleCase& c = GetParam();
  const auto hit = engine::NavMesh::SamplePosition(c.point, c.maxDistance, engine::NavMesh::kAllAreas);
  ASSERT_EQ(hit.has_value(), c.found);
  if (!hit) return;
  EXPECT_NEAR(glm::distance(hit->position, c.expect), 0.f, 0.2f);
  EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-4f);
  EXPECT_EQ(hit->area, engine::NavMesh::kWalkable);
  EXPECT_EQ(hit->mask, 1);
}

INSTANTIATE_TEST_SUITE_P(Points, SampleTest,
                         ::testing::Values(SampleCase{"OnTheMesh", {3, 0, 3}, 0.5f, true, {3, 0, 3}},
                                           SampleCase{"HalfAMetreAbove", {3, 0.5f, 3}, 1.f, true, {3, 0, 3}},
                                           SampleCase{"TooFarAbove", {3, 5, 3}, 1.f, false, {}},
                                           SampleCase{"BeyondTheEdge", {10.2f, 0, 0}, 1.f, true, {9.5f, 0, 0}},
                                           SampleCase{"FarOutside", {30, 0, 0}, 2.f, false, {}},
                                           SampleCase{"NegativeReach", {3, 0, 3}, -1.f, false, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

class AreaTest : public NavTest {
 protected:
  AreaTest() {
    EXPECT_TRUE(engine::NavMesh::DefineArea(3, "Water"));
    Floor();
    // Water across the middle, x -2..2 for z -10..6; dry ground stays open for z 6..10.
    engine::GameObject& water = w.Make("Pond");
    water.transform().SetPosition({0, 0, -2});
    auto& a = water.AddComponent<engine::NavArea>();
    a.area = "Water";
    a.size = {4, 1, 16};
  }
};

TEST_F(AreaTest, NamedAreasAreFoundAndUnknownNamesAreMinusOne) {
  EXPECT_EQ(engine::NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(engine::NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(engine::NavMesh::GetAreaFromName("Water"), 3);
  EXPECT_EQ(engine::NavMesh::GetAreaFromName("Lava"), -1);
  EXPECT_EQ(engine::NavMesh::GetAreaFromName(""), -1);
  EXPECT_FALSE(engine::NavMesh::DefineArea(4, "Water"));  // names stay unique
  EXPECT_FALSE(engine::NavMesh::DefineArea(0, "Dry"));    // built-ins stay
  EXPECT_FALSE(engine::NavMesh::DefineArea(16, "Far"));
}

TEST_F(AreaTest, AMaskWithoutTheAreaRoutesAroundIt) {
  Build();
  const int water = engine::NavMesh::GetAreaFromName("Water");
  const auto inPond = engine::NavMesh::SamplePosition({0, 0, 0}, 0.5f, engine::NavMesh::kAllAreas);
  ASSERT_TRUE(inPond);
  EXPECT_EQ(inPond->area, water);

  engine::NavMeshPath through;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, engine::NavMesh::kAllAreas, through));
  EXPECT_NEAR(through.length(), 10.f, 0.1f);

  const int dry = engine::NavMesh::kAllAreas & ~(1 << water);
  engine::NavMeshPath around;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, dry, around));
  EXPECT_EQ(around.status(), engine::NavMeshPathStatus::Complete);
  EXPECT_GT(around.length(), 2.f * std::hypot(3.f, 6.f) + 4.f - 0.5f);
  for (const glm::vec3& c : around.corners()) {
    if (c.x > -2.f && c.x < 2.f) {
      EXPECT_GT(c.z, 5.9f);
    }
  }
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, 1.f, dry));  // the pond is not dry ground
}

TEST_F(NavTest, NotWalkableSourcesBlockAndCollidersGiveTheShape) {
  engine::GameObject& floor = w.Make("Floor");
  floor.transform().SetPosition({0, -0.1f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({20, 0.2f, 20});
  floor.AddComponent<engine::NavMeshSource>();  // its own 1 m box is not used
  Box("Crate", {0, 0.5f, 0}, {3, 1, 3}, "Not Walkable");
  Build();
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, engine::NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Complete);
  EXPECT_GT(path.length(), 16.2f);                                                             // bent round the crate
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 1, 0}, 0.3f, engine::NavMesh::kAllAreas));  // nothing on top
}

TEST_F(NavTest, WithoutAMeshQueriesFindNothing) {
  engine::NavMeshPath path;
  EXPECT_FALSE(engine::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, engine::NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::Invalid);
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, 10.f, engine::NavMesh::kAllAreas));
  EXPECT_FALSE(nav.Build(w.world(), settings));  // no sources
  EXPECT_EQ(w.log().CountContaining({"no navigation sources"}), 1);
}

}  // namespace
