/*
 * Casts rays through small scenes and checks which collider is hit, how far away and with what
 * normal. The fixture lines up three boxes in a fresh world for each test, and calls that name no
 * world go to the current one. One parameterised suite varies mask and reach over that row;
 * another varies the shape in front of a fixed ray. Layer and enabled changes must show in the
 * very next query, while moved static colliders are given a step first.
 */
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Unit boxes on the +Z axis at 5 (Walls), 10 (Default) and 15 (Interactable); a trigger at 2.
class RaycastTest : public ::testing::Test {
 protected:
  RaycastTest() {
    Box("Wall", 5, "Walls");
    Box("Crate", 10, "Default");
    Box("Keypad", 15, "Interactable");
  }
  engine::GameObject& Box(const char* name, float z, const char* layer) {
    engine::GameObject& o = w.Make(name);
    o.transform().SetPosition({0, 0, z});
    // NameToLayer gives -1 for an unknown name, so the layer names have to be loaded before this
    // fixture is built.
    o.SetLayer(engine::LayerMask::NameToLayer(layer));
    o.AddComponent<engine::BoxCollider>();
    return o;
  }
  testing_support::TestWorld w;
};

struct RayCase {
  const char* name;
  int mask;
  float maxDistance;
  const char* expectHit;  // null: nothing
  float expectDistance;
};

class RayMaskTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, HitsTheNearestColliderOnTheMaskWithinReach) {
  const RayCase& c = GetParam();
  // The direction has length 2 on purpose: distances must come back in world units, so the wall is
  // at 4.5 and not at 2.25.
  const auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask);
  if (!c.expectHit) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->name(), c.expectHit);
  EXPECT_NEAR(hit->distance, c.expectDistance, 1e-3f);
  // The ray runs from the origin along +Z, so the z of the hit point equals the distance, and the
  // near face of a box looks back along -Z.
  EXPECT_NEAR(hit->point.z, c.expectDistance, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
}

const int kAll = engine::Physics::kAllLayers;
// Expected distances are the box centre less half its side, e.g. 5 - 0.5 = 4.5 for the wall, and
// the reaches 4.4 and 4.6 lie on either side of that. gtest evaluates these values when it
// registers the tests, before any test body runs, so the layer names must resolve by then.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(RayCase{"AllLayers", kAll, engine::Physics::kInfinity, "Wall", 4.5f},
                      RayCase{"DefaultOnly", engine::LayerMask::GetMask("Default"), 100.f, "Crate", 9.5f},
                      RayCase{"InteractableOnly", engine::LayerMask::GetMask("Interactable"), 100.f, "Keypad", 14.5f},
                      RayCase{"TwoLayers", engine::LayerMask::GetMask("Interactable", "Default"), 100.f, "Crate", 9.5f},
                      RayCase{"ShortOfTheWall", kAll, 4.4f, nullptr, 0.f},
                      RayCase{"JustReachesTheWall", kAll, 4.6f, "Wall", 4.5f},
                      RayCase{"LayerNobodyIsOn", engine::LayerMask::GetMask("Water"), 100.f, nullptr, 0.f},
                      RayCase{"EmptyMask", 0, 100.f, nullptr, 0.f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RaycastTest, LayerChangesAtRunTimeAreSeen) {
  engine::GameObject* wall = w->Find("Wall");
  const int walls = engine::LayerMask::GetMask("Walls");
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, walls));
  wall->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  // No step has run since the layer changed, so the query itself has to see the new layer.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, walls));
  // The default mask skips "Ignore Raycast", so the crate behind is hit.
  const auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Crate");
}

TEST_F(RaycastTest, DisabledCollidersAndZeroDirectionsHitNothing) {
  w->Find("Wall")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  const auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Crate");
  // A zero direction cannot be normalised; it has to come back as no hit, and so does a negative
  // reach.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.f));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
  engine::GameObject& zone = Box("Zone", 2, "Triggers");
  zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  const auto seen = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->collider->name(), "Zone");
  // The zone's near face is at 1.5, in front of the wall at 4.5, so only the Ignore argument can
  // make the wall the first hit.
  const auto through =
      engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, kAll, engine::QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->collider->name(), "Wall");
}

TEST_F(RaycastTest, MovedAndRotatedStaticsAreTakenAtTheNextStep) {
  engine::GameObject* wall = w->Find("Wall");
  wall->transform().SetPosition({0, 0, 3});
  wall->transform().SetLocalScale({1, 1, 2});  // now spans z 2..4
  // The step lets physics take the new position and scale of a collider that has no body.
  w.Step(1);
  const auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.f, 1e-3f);
}

// Statics are read again only when something moved them: through a parent too, and after any
// number of moves between steps.
TEST_F(RaycastTest, StaticsMovedThroughAParentOrTwiceBetweenStepsAreTakenToo) {
  engine::GameObject& shelf = w.Make("Shelf");
  // At height 10 the ray for this test stays clear of the row of boxes from the fixture.
  shelf.transform().SetPosition({0, 10, 0});
  engine::GameObject& board = w.Make("Board", &shelf);
  board.transform().SetLocalPosition({0, 0, 6});
  board.AddComponent<engine::BoxCollider>();
  w.Step(1);
  struct Case {
    std::function<void()> move;
    float distance;  // along +Z from (0, 10, 0); < 0: nothing on the way
  };
  // The cases run in order on the same objects, so each starts from where the last one left them.
  // The board begins at z 6, near face 5.5. Moving the shelf to -2 puts the board at 4, face 3.5.
  // With the shelf still at -2, local z 9 gives 7, face 6.5, and the earlier 20 must leave no
  // trace. Last, the shelf goes 50 to the side and the ray meets nothing.
  const Case cases[] = {
      {[] {}, 5.5f},
      {[&] { shelf.transform().SetPosition({0, 10, -2}); }, 3.5f},
      {[&] {
         board.transform().SetLocalPosition({0, 0, 20});
         board.transform().SetLocalPosition({0, 0, 9});
       },
       6.5f},
      {[&] { shelf.transform().SetPosition({50, 10, 0}); }, -1.f},
  };
  for (const Case& c : cases) {
    c.move();
    w.Step(1);
    const auto hit = engine::Physics::Raycast({0, 10, 0}, {0, 0, 1}, 30.f);
    if (c.distance < 0) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Board");
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

TEST_F(RaycastTest, WorldBoundQueriesUseThatWorld) {
  testing_support::TestWorld other;  // now the current world, with nothing in it
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Passing the world explicitly reaches the fixture's boxes although another world is current.
  const auto hit = engine::Physics::Raycast(w.world(), {0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Wall");
}

}  // namespace

namespace {

struct ShapeCase {
  const char* name;
  std::function<void(engine::GameObject&)> make;  // placed at z = 5
  float distance;
  glm::vec3 normal;
};

class RayShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RayShapeTest, EachShapeReportsItsSurface) {
  testing_support::TestWorld w;
  engine::GameObject& o = w.Make("Target");
  o.transform().SetPosition({0, 0, 5});
  GetParam().make(o);
  const auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, GetParam().distance, 2e-3f);
  // The length of the difference checks all three components at once, so a normal with the wrong
  // sign fails too.
  EXPECT_NEAR(glm::distance(hit->normal, GetParam().normal), 0.f, 5e-3f);  // Bullet's capsule is approximate
  EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0, 0, GetParam().distance)), 0.f, 2e-3f);
}

// cos 30° = sqrt(3) / 2 = sqrt(0.75), about 0.866.
const float kCos30 = std::sqrt(0.75f);
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    ::testing::Values(ShapeCase{"Sphere",
                                [](auto& o) { o.template AddComponent<engine::SphereCollider>().SetRadius(1.f); },
                                4.f,
                                {0, 0, -1}},
                      ShapeCase{"LongBoxTurned30",
                                [](auto& o) {
                                  o.transform().SetEulerAngles({0, 30, 0});
                                  o.template AddComponent<engine::BoxCollider>().SetSize({4, 1, 1});
                                },
                                5.f - 0.5f / kCos30,
                                {-0.5f, 0, -kCos30}},
                      ShapeCase{"ScaledBoxWithCenter",
                                [](auto& o) {
                                  o.transform().SetLocalScale({2, 2, 2});
                                  o.template AddComponent<engine::BoxCollider>().SetCenter({0, 0, 0.5f});
                                },
                                5.f,
                                {0, 0, -1}},
                      ShapeCase{"MeshQuad",
                                [](auto& o) {
                                  (void)o.template AddComponent<engine::MeshCollider>().SetMesh(
                                      {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
                                },
                                5.f,
                                {0, 0, -1}},
                      ShapeCase{"Capsule",
                                [](auto& o) { o.template AddComponent<engine::CapsuleCollider>().SetRadius(0.5f); },
                                4.5f,
                                {0, 0, -1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RayStartTest, ARayStartingInsideAColliderPassesOutOfIt) {
  testing_support::TestWorld w;
  // The room reaches from -2 to 2 on each axis, so the ray starts inside it and its far wall at z
  // 2 must not count as a hit.
  w.Make("Room").AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
  engine::GameObject& far = w.Make("Far");
  far.transform().SetPosition({0, 0, 10});
  far.AddComponent<engine::SphereCollider>();
  const auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Far");
}

}  // namespace
