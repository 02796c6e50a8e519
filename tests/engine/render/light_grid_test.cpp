// The light grid: which lights each screen tile lists, without a GPU.
#include "engine/render/light_grid.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GridLight;
using engine::LightGrid;

bool Has(const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); }

TEST(LightGrid, LightsReachOnlyTheTilesTheirSphereCovers) {
  const int w = 640, h = 320;
  const glm::mat4 proj = glm::perspective(glm::radians(60.f), 2.f, 0.1f, 100.f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const std::vector<GridLight> lights{
      {{-6, 0, -10}, 1},   // left of the view
      {{6, 0, -10}, 1},    // right
      {{0, 0, 5}, 1},      // behind the camera, out of reach
      {{0, 0, 0}, 3},      // around the camera: every tile
  };
  LightGrid g;
  g.Build(lights, proj * view, glm::vec3(0), w, h);
  EXPECT_EQ(g.tilesX(), w / LightGrid::kTileSize);
  const auto tileOf = [&](glm::vec3 p) {
    const glm::vec4 c = proj * view * glm::vec4(p, 1);
    return glm::ivec2((glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(w, h) / float(LightGrid::kTileSize));
  };
  const glm::ivec2 l0 = tileOf(lights[0].position), l1 = tileOf(lights[1].position);
  const auto left = g.LightsOf(l0.x, l0.y), right = g.LightsOf(l1.x, l1.y), centre = g.LightsOf(g.tilesX() / 2, l0.y);
  EXPECT_TRUE(Has(left, 0));
  EXPECT_FALSE(Has(left, 1));
  EXPECT_TRUE(Has(right, 1));
  EXPECT_FALSE(Has(right, 0));
  EXPECT_FALSE(Has(centre, 0) || Has(centre, 1));
  for (int y = 0; y < g.tilesY(); ++y)
    for (int x = 0; x < g.tilesX(); ++x) {
      const auto l = g.LightsOf(x, y);
      EXPECT_FALSE(Has(l, 2)) << "a light behind the camera reaches no tile";
      EXPECT_TRUE(Has(l, 3)) << "the camera stands inside this light";
    }
}

TEST(LightGrid, AFullTileKeepsTheFirstLightsAndEndsItsList) {
  std::vector<GridLight> many(LightGrid::kPerTile + 5, GridLight{{0, 0, 0}, 50});
  LightGrid g;
  g.Build(many, glm::mat4(1), glm::vec3(0), 64, 64);
  const auto l = g.LightsOf(0, 0);
  ASSERT_EQ(static_cast<int>(l.size()), LightGrid::kPerTile);
  EXPECT_EQ(l.front(), 0);
  EXPECT_EQ(l.back(), LightGrid::kPerTile - 1);
  EXPECT_TRUE(g.LightsOf(-1, 0).empty());
  EXPECT_TRUE(g.LightsOf(0, 99).empty());
}

}  // namespace
