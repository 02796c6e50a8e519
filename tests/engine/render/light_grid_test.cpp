// The light grid: which lights each cluster (screen tile and depth slice) lists, without a GPU.
#include "engine/render/light_grid.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
  g.Build(lights, view, proj, w, h);
  EXPECT_EQ(g.tilesX(), w / LightGrid::kTileSize);
  const int at10 = LightGrid::SliceOf(10);
  const auto tileOf = [&](glm::vec3 p) {
    const glm::vec4 c = proj * view * glm::vec4(p, 1);
    return glm::ivec2((glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(w, h) / float(LightGrid::kTileSize));
  };
  const glm::ivec2 l0 = tileOf(lights[0].position), l1 = tileOf(lights[1].position);
  const auto left = g.LightsOf(l0.x, l0.y, at10), right = g.LightsOf(l1.x, l1.y, at10),
             centre = g.LightsOf(g.tilesX() / 2, l0.y, at10);
  EXPECT_TRUE(Has(left, 0));
  EXPECT_FALSE(Has(left, 1));
  EXPECT_TRUE(Has(right, 1));
  EXPECT_FALSE(Has(right, 0));
  EXPECT_FALSE(Has(centre, 0) || Has(centre, 1));
  for (int s = 0; s < LightGrid::kSlices; ++s)
    for (int y = 0; y < g.tilesY(); ++y)
      for (int x = 0; x < g.tilesX(); ++x) {
        const auto l = g.LightsOf(x, y, s);
        EXPECT_FALSE(Has(l, 2)) << "a light behind the camera reaches no cluster";
        if (s != LightGrid::SliceOf(3)) {  // the slice it ends in: the corners are out of reach
          EXPECT_EQ(Has(l, 3), s < LightGrid::SliceOf(3)) << "the camera stands inside this light, 3 deep; slice " << s;
        }
      }
  EXPECT_TRUE(Has(g.LightsOf(g.tilesX() / 2, g.tilesY() / 2, LightGrid::SliceOf(3)), 3));
  EXPECT_FALSE(Has(g.LightsOf(0, 0, LightGrid::SliceOf(3)), 3));
}

// Lights on one line of sight share their tiles but not their depth slices: a pixel of the near
// wall loops over the near lamp only.
TEST(LightGrid, DepthSlicesKeepFarLightsFromNearPixels) {
  const int w = 256, h = 256;
  const glm::mat4 proj = glm::perspective(glm::radians(60.f), 1.f, 0.1f, 100.f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const std::vector<GridLight> lights{{{0, 0, -3}, 1.5f}, {{0, 0, -30}, 6}};
  LightGrid g;
  g.Build(lights, view, proj, w, h);
  const int cx = g.tilesX() / 2, cy = g.tilesY() / 2;
  struct Case {
    float depth;
    bool nearLamp, farLamp;
  };
  for (const Case c : {Case{0.2f, false, false}, Case{1.6f, true, false}, Case{4.4f, true, false},
                       Case{12.f, false, false}, Case{25.f, false, true}, Case{35.f, false, true}}) {
    SCOPED_TRACE("depth " + std::to_string(c.depth));
    const auto l = g.LightsOf(cx, cy, LightGrid::SliceOf(c.depth));
    EXPECT_EQ(Has(l, 0), c.nearLamp);
    EXPECT_EQ(Has(l, 1), c.farLamp);
  }
  EXPECT_EQ(LightGrid::SliceOf(-1), 0);
  EXPECT_EQ(LightGrid::SliceOf(1e6f), LightGrid::kSlices - 1);
}

// A lamp off to the side: its screen rectangle and depth range cross the middle of the view, but
// its sphere does not reach the near middle; every point it does reach finds it in its cluster.
TEST(LightGrid, ListsALightOnlyWhereItsSphereReaches) {
  const int w = 640, h = 320;
  const glm::mat4 proj = glm::perspective(glm::radians(60.f), 2.f, 0.1f, 100.f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0.5f, 0, 0), glm::vec3(0.5f, 0, -1), glm::vec3(0, 1, 0));
  const GridLight lamp{{3.5f, 0, -3}, 2.5f};
  LightGrid g;
  g.Build({lamp}, view, proj, w, h);
  EXPECT_FALSE(Has(g.LightsOf(g.tilesX() / 2, g.tilesY() / 2, LightGrid::SliceOf(1.5f)), 0));
  int inReach = 0;
  for (int i = 0; i < 2000; ++i) {
    // A spread of points through the sphere (a fixed lattice, no randomness).
    const glm::vec3 u(float(i % 13) / 12.f, float(i / 13 % 13) / 12.f, float(i / 169) / 11.f);
    const glm::vec3 p = lamp.position + (u * 2.f - 1.f) * lamp.range;
    if (glm::length(p - lamp.position) >= lamp.range) continue;
    const glm::vec4 c = proj * view * glm::vec4(p, 1);
    if (c.w <= 0.1f || std::abs(c.x) > c.w || std::abs(c.y) > c.w) continue;
    const glm::ivec2 tile((glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(w, h) / float(LightGrid::kTileSize));
    ++inReach;
    EXPECT_TRUE(Has(g.LightsOf(tile.x, tile.y, LightGrid::SliceOf(c.w)), 0)) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_GT(inReach, 100);
}

TEST(LightGrid, AFullTileKeepsTheFirstLightsAndEndsItsList) {
  std::vector<GridLight> many(LightGrid::kPerTile + 5, GridLight{{0, 0, 0}, 50});
  LightGrid g;
  g.Build(many, glm::mat4(1), glm::perspective(glm::radians(60.f), 1.f, 0.1f, 100.f), 64, 64);
  const auto l = g.LightsOf(0, 0, 0);
  ASSERT_EQ(static_cast<int>(l.size()), LightGrid::kPerTile);
  EXPECT_EQ(l.front(), 0);
  EXPECT_EQ(l.back(), LightGrid::kPerTile - 1);
  EXPECT_TRUE(g.LightsOf(-1, 0, 0).empty());
  EXPECT_TRUE(g.LightsOf(0, 99, 0).empty());
  EXPECT_TRUE(g.LightsOf(0, 0, LightGrid::kSlices).empty());
}

}  // namespace
