// Round primitives drawn with fewer triangles the smaller they are on screen, and still drawn.
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/ui/register_types.h"
#include "offscreen_window.h"
#include "support/picture.h"
#include "support/render_scenes.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kW = 320, kH = 180;

struct Seen {
  std::uint64_t triangles = 0;
  engine::gpu::Image image;
};

// One unlit white primitive of 0.5 m straight ahead at `distance`, nothing else.
Seen Draw(engine::PrimitiveType type, float distance, const std::string& picture) {
  const auto drawn = testing_support::DrawFromOrigin(kW, kH, [&](engine::World& w, testing_support::RenderScene& scene) {
    engine::Material& white = scene.NewMaterial({1, 1, 1, 1});
    white.shader = "Unlit";
    testing_support::AddBox(w, "Round", {0, 0, distance}, glm::vec3(0.5f), white).GetComponent<engine::MeshRenderer>()->primitive = type;
  }, picture);
  return {drawn.stats.gpu.triangles, drawn.image};
}

class DetailLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    ASSERT_TRUE(engine::QualitySettings::SetQualityLevel(0));  // no shadow pass: only the primitive's draws count
  }
  void TearDown() override {
    engine::QualitySettings::ResetState();
    engine::Screen::ResetState();
  }
};

TEST_F(DetailLevels, ARoundPrimitiveSeenSmallDrawsFewerTrianglesAndStillShows) {
  for (const auto type : {engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule, engine::PrimitiveType::Cylinder}) {
    SCOPED_TRACE(static_cast<int>(type));
    const Seen near = Draw(type, 1.2f, "detail-near"), mid = Draw(type, 5.f, "detail-mid"),
               far = Draw(type, 30.f, "detail-far");
    // Near: the full mesh; far: the coarsest. Depth pre-pass and lit pass draw it twice a frame
    // (the rest of the frame, the copy of the scaled picture, is the same in both).
    const auto full = engine::Mesh::Primitive(type, 0)->triangleCount();
    const auto coarsest = engine::Mesh::Primitive(type, engine::Mesh::kPrimitiveDetails - 1)->triangleCount();
    EXPECT_EQ(near.triangles - far.triangles, 2 * (full - coarsest));
    EXPECT_LT(mid.triangles, near.triangles);
    EXPECT_LT(far.triangles, mid.triangles);
    for (const Seen* s : {&near, &mid, &far})
      EXPECT_GT(testing_support::PixelAt(s->image, kW / 2, kH / 2).r, 200) << "the primitive is drawn at the centre";
  }
  // A box has one level: far or near, the same twelve triangles.
  EXPECT_EQ(engine::Mesh::Primitive(engine::PrimitiveType::Box, 2), engine::Mesh::Primitive(engine::PrimitiveType::Box));
}

}  // namespace
