/*
 * Bakes navigation input built in code and checks that the result is either bytes that load as a
 * mesh with polygons, or an error text and no bytes. Each table row starts from a fresh 10 m
 * floor, lets its lambda alter or replace that input, and then bakes it with no world or cache
 * involved.
 */
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/mat4x4.hpp>
#include <string>

namespace {

engine::NavBuildInput Floor(float size) {
  engine::NavBuildInput input;
  // Centre y -0.1 and thickness 0.2 put the walkable top at y = 0.
  input.AddBox(glm::mat4(1.f), {0, -0.1f, 0}, {size, 0.2f, size}, 0);
  return input;
}

TEST(NavMeshBuilder, ABakeGivesATileOrSaysWhichStageFailed) {
  struct Case {
    const char* name;
    std::function<void(engine::NavBuildInput&)> change;
    const char* error;  // empty: the bake works
  };
  const Case cases[] = {
      {"a floor", [](auto&) {}, ""},
      {"no geometry", [](auto& in) { in = engine::NavBuildInput{}; }, "no navigation source geometry"},
      {"no radius", [](auto& in) { in.settings.agentRadius = 0; }, "must be positive"},
      {"a height that is not a number", [](auto& in) { in.settings.agentHeight = std::nanf(""); }, "must be positive"},
      {"a grid too large for one tile", [](auto& in) { in.settings.cellSize = 0.001f; }, "too large for one navigation tile"},
      {"nothing walkable (a wall)", [](auto& in) {
         in = engine::NavBuildInput{};
         // The column stands from y = 0 to 10, and its top is 0.2 m across, narrower than the
         // agent.
         in.AddBox(glm::mat4(1.f), {0, 5, 0}, {0.2f, 10, 0.2f}, 0);
       }, "nothing walkable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::NavBuildInput input = Floor(10);
    c.change(input);
    const engine::NavBakeResult baked = engine::NavMeshBuilder::Bake(input);
    if (*c.error == '\0') {
      ASSERT_TRUE(baked) << baked.error;
      EXPECT_TRUE(baked.error.empty());
      const auto mesh = engine::NavMeshData::FromBytes(baked.bytes);
      ASSERT_TRUE(mesh);
      EXPECT_GT(mesh->polygonCount(), 0);
    } else {
      EXPECT_FALSE(baked);
      EXPECT_TRUE(baked.bytes.empty());
      EXPECT_NE(baked.error.find(c.error), std::string::npos) << baked.error;
    }
  }
}

}  // namespace
