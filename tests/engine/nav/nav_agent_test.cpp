/*
 * Steps an agent through a small world and checks planning, walking, braking, disabling, warping
 * and scene activation. AgentTest sets up a floor, a wall and an agent on one side of it; the goal
 * (5, 0, -5) lies on the other, so a valid route must go round. Movement happens only as the world
 * is stepped, so tests set a goal, step, and then read the transform. The last test builds its own
 * scene on the plain fixture instead.
 */
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "nav_fixture.h"

#include <glm/geometric.hpp>

namespace {

using nav_tests::NavTest;

class AgentTest : public NavTest {
 protected:
  // The member initialisers below run before this body, so the agent is already attached when the
  // mesh is built and the walker is then placed on it.
  AgentTest() {
    Floor();
    Wall();
    Build();
    walker.transform().SetPosition({-5, 0, -5});
    agent.speed = 3.5f;
    agent.stoppingDistance = 0.5f;
  }
  engine::GameObject& walker = w.Make("Clown");
  engine::NavMeshAgent& agent = walker.AddComponent<engine::NavMeshAgent>();
};

TEST_F(AgentTest, WalksRoundTheWallAndStopsWithinItsStoppingDistance) {
  ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
  EXPECT_EQ(agent.pathStatus(), engine::NavMeshPathStatus::Complete);
  EXPECT_NEAR(agent.remainingDistance(), agent.path().length(), 1e-3f);
  float fastest = 0.f;
  glm::vec3 last = walker.transform().position();
  for (int frame = 0; frame < 100; ++frame) {  // 10 s; the route takes about 5.5
    w.Step(1);
    const glm::vec3 now = walker.transform().position();
    // True on the frame where the walker changes sides of x = -0.2. Being beyond z = 2 at that
    // moment shows that it went round the wall's end, not through it.
    if ((last.x < -0.2f) != (now.x < -0.2f)) {
      EXPECT_GT(now.z, 2.f) << "crossed the wall at frame " << frame;
    }
    // The peak has to be recorded on the way, since the velocity is zero by the time the loop
    // ends.
    fastest = std::max(fastest, glm::length(agent.velocity()));
    last = now;
  }
  const float left = glm::distance(walker.transform().position(), glm::vec3(5, 0, -5));
  EXPECT_LE(left, 0.5f + 0.05f);
  EXPECT_GE(left, 0.5f - 0.05f);  // braked, did not overshoot to the end
  EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-3f);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.f));
  EXPECT_NEAR(fastest, agent.speed, 0.01f);
  // Facing the way it last walked: toward the end, roughly -z on the final leg.
  EXPECT_LT(walker.transform().forward().z, -0.5f);
}

TEST_F(AgentTest, ADisabledAgentStaysStillAndIsPlacedOnTheMeshWhenEnabled) {
  ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
  w.Step(3);
  agent.SetEnabled(false);
  const glm::vec3 held = walker.transform().position();
  w.Step(20);
  EXPECT_EQ(walker.transform().position(), held);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.f));

  walker.transform().SetPosition({-6, 1.5f, 6});  // moved while off, above the floor
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(walker.transform().position().y, 0.f, 0.15f);
  // Enabling drops the agent onto the mesh below it; its horizontal place must hardly change.
  EXPECT_NEAR(walker.transform().position().x, -6.f, 0.01f);
  EXPECT_TRUE(agent.hasPath());  // re-planned from where it now is
  for (int frame = 0; frame < 100; ++frame) w.Step(1);
  // 0.55 is the stopping distance of 0.5 plus a slack of 0.05.
  EXPECT_LE(glm::distance(walker.transform().position(), glm::vec3(5, 0, -5)), 0.55f);
}

TEST_F(AgentTest, StoppedAgentsBrakeAndWarpJumpsToTheMesh) {
  ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
  w.Step(10);
  agent.SetIsStopped(true);
  w.Step(10);  // 3.5 m/s at 8 m/s² stops within half a second
  const glm::vec3 held = walker.transform().position();
  w.Step(5);
  EXPECT_EQ(walker.transform().position(), held);

  // A successful warp also drops the current path, so the agent does not walk back to its old
  // goal.
  EXPECT_TRUE(agent.Warp({6, 3, 6}));
  EXPECT_NEAR(glm::distance(walker.transform().position(), glm::vec3(6, 0, 6)), 0.f, 0.15f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.Warp({40, 0, 40}));  // nowhere near the mesh
}

TEST_F(AgentTest, CalculatePathPlansWithoutMoving) {
  engine::NavMeshPath path;
  ASSERT_TRUE(agent.CalculatePath({5, 0, -5}, path));
  // The straight line is only 10 long. Going by way of x = -0.2, z = 2 takes legs of about 8.5 and
  // 8.7, just over 17.
  EXPECT_GT(path.length(), 17.f);
  w.Step(5);
  EXPECT_EQ(walker.transform().position(), glm::vec3(-5, 0, -5));
  // The result goes only into the caller's path, so the agent has nothing to follow while the
  // world steps.
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavTest, ActivatingASceneWithASurfaceBuildsItsMeshAndPlacesItsAgents) {
  // Clearing first ensures that a mesh found later comes from activating the scene.
  nav.ClearMesh();
  engine::Scene& level = w->CreateScene("Level", 1);
  engine::GameObject& root = w->CreateGameObjectIn(level, "Nav", nullptr);
  root.AddComponent<engine::NavMeshSurface>().settings.agentRadius = 0.3f;
  engine::GameObject& floor = w->CreateGameObjectIn(level, "Floor", &root);
  // The box is 0.2 thick and centred at -0.1, which puts its top at y = 0, where the guard should
  // land from 0.8.
  floor.transform().SetPosition({0, -0.1f, 0});
  floor.AddComponent<engine::NavMeshSource>().size = {10, 0.2f, 10};
  engine::GameObject& guard = w->CreateGameObjectIn(level, "Guard", nullptr);
  guard.transform().SetPosition({1, 0.8f, 1});
  auto& a = guard.AddComponent<engine::NavMeshAgent>();
  w->ActivateScene(level);

  ASSERT_NE(nav.mesh(), nullptr);
  EXPECT_FALSE(nav.lastBuildFromCache());
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_NEAR(guard.transform().position().y, 0.f, 0.15f);

  // The mesh belongs to the scene's surface, so it has to go when the scene is unloaded.
  w->UnloadScene(level);
  EXPECT_EQ(nav.mesh(), nullptr);
}

}  // namespace
