// Transparent objects drawn offscreen over black: neighbours in back-to-front order that share a
// material and mesh go in one instanced draw, and merging never changes which one ends on top.
#include "engine/render/quality_settings.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/ui/register_types.h"
#include "offscreen_window.h"
#include "support/picture.h"
#include "support/render_scenes.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::PixelAt;

constexpr int kW = 320, kH = 180;

struct Frame {
  engine::gpu::Image image;
  int batches = -1;
  std::vector<glm::vec2> points;  // screen pixels of the world points asked for
};

class TransparentDraws : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
  }
  void TearDown() override {
    engine::QualitySettings::ResetState();
    engine::Screen::ResetState();
  }

  // Only the unlit colours and their blending show (no lights, no ambient).
  using Build = std::function<void(engine::World&, testing_support::RenderScene&)>;
  static Frame Draw(const Build& build, const std::string& picture, const std::vector<glm::vec3>& project = {}) {
    Frame out;
    const auto drawn = testing_support::DrawFromOrigin(kW, kH, build, picture, [&](testing_support::RenderScene& scene) {
      for (const glm::vec3& p : project) out.points.emplace_back(scene.camera->WorldToScreenPoint(p));
    });
    out.image = drawn.image;
    out.batches = drawn.stats.batches;
    return out;
  }

  static engine::Material& Decal(testing_support::RenderScene& s, engine::Color c) {
    engine::Material& m = s.NewMaterial(c);
    m.shader = "Unlit";
    return m;
  }
};

TEST_F(TransparentDraws, EqualDecalsSideBySideAreOneDrawAndEachShows) {
  // A 4 x 3 wall of equal decals at different depths, none overlapping on screen.
  std::vector<glm::vec3> centres;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      centres.push_back({-1.5f + static_cast<float>(col), -1.f + static_cast<float>(row), 4.f + 0.3f * static_cast<float>(col + row)});
  const auto d = Draw(
      [&](engine::World& w, testing_support::RenderScene& s) {
        engine::Material& red = Decal(s, {1, 0, 0, 0.6f});
        for (const glm::vec3& c : centres) testing_support::AddBox(w, "Decal", c, {0.4f, 0.4f, 0.01f}, red);
      },
      "transparent-decal-wall", centres);
  ASSERT_EQ(d.image.width, kW);
  EXPECT_EQ(d.batches, 1);
  // Every instance is drawn where it belongs (a wrong instance offset or count leaves some out).
  ASSERT_EQ(d.points.size(), centres.size());
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const glm::vec3 c = PixelAt(d.image, static_cast<int>(d.points[i].x), static_cast<int>(d.points[i].y));
    EXPECT_GT(c.r, 60.f) << "decal " << i;
    EXPECT_LT(c.g + c.b, 20.f) << "decal " << i;
  }
}

// Full-screen layers stacked along the view; listed far to near, 'r' red and 'b' blue.
struct Stack {
  const char* layers;
  int draws;    // runs of equal neighbours in that order
  char onTop;   // the nearest layer's colour dominates the blend
};

std::ostream& operator<<(std::ostream& os, const Stack& s) { return os << s.layers; }

class TransparentStacks : public TransparentDraws, public ::testing::WithParamInterface<Stack> {};

TEST_P(TransparentStacks, RunsMergeOnlyWhereTheyMeetAndTheNearestStaysOnTop) {
  const Stack s = GetParam();
  const auto d = Draw(
      [&](engine::World& w, testing_support::RenderScene& scene) {
        engine::Material& red = Decal(scene, {1, 0, 0, 0.6f});
        engine::Material& blue = Decal(scene, {0, 0, 1, 0.6f});
        const std::string layers = s.layers;
        for (std::size_t i = 0; i < layers.size(); ++i)
          testing_support::AddBox(w, "Layer", {0, 0, 6.f - static_cast<float>(i)}, {20, 20, 0.01f},
                                  layers[i] == 'r' ? red : blue);
      },
      std::string("transparent-stack-") + s.layers);
  ASSERT_EQ(d.image.width, kW);
  EXPECT_EQ(d.batches, s.draws);
  const glm::vec3 c = PixelAt(d.image, kW / 2, kH / 2);
  if (s.onTop == 'r') EXPECT_GT(c.r, c.b + 30) << c.r << " " << c.b;
  else EXPECT_GT(c.b, c.r + 30) << c.r << " " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Orders, TransparentStacks,
                         ::testing::Values(Stack{"rbr", 3, 'r'}, Stack{"brb", 3, 'b'}, Stack{"rrb", 2, 'b'},
                                           Stack{"brr", 2, 'r'}, Stack{"rrrr", 1, 'r'}, Stack{"rbbr", 3, 'r'}),
                         [](const auto& p) { return std::string(p.param.layers); });

}  // namespace
