/*
 * Checks a camera's conversions between world, viewport and screen against hand-worked geometry
 * and against its own matrices, then which camera counts as the main one. The projection tests run
 * once per screen size: the fixture sets that size in state shared by the whole process and resets
 * it afterwards, so a later test doesn't inherit it. Points go from world to viewport to screen
 * and back, and a ray must then hit them. The last two tests leave the screen size alone.
 */
#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "support/test_world.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Camera;

struct ScreenSize {
  int width;
  int height;
};

class CameraProjectionTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  CameraProjectionTest() {
    engine::RegisterRenderTypes();
    (void)engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  ~CameraProjectionTest() override { engine::Screen::ResetState(); }
  testing_support::TestWorld w;
};

// A camera at (0, 1, -10) looking along +Z with a 60 degree vertical field of view.
TEST_P(CameraProjectionTest, WorldToViewportAndScreen) {
  engine::GameObject& o = w.Make("Eye");
  o.SetTag("MainCamera");
  o.transform().SetPosition({0, 1, -10});
  auto& cam = o.AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), &cam);

  const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
  const float halfH = 10.f * std::tan(glm::radians(30.f));  // half the view's height 10 units ahead
  // At 1280x720 this is 5.77 * 1.78 = 10.26 and at 720x1280 it is 5.77 * 0.56 = 3.25, so the same
  // rows fit both screens.
  const float halfW = halfH * aspect;
  struct Row {
    const char* what;
    glm::vec3 world;
    glm::vec3 viewport;
  };
  // Viewport z is the distance ahead of the camera, so world z 0 reads as 10. At distance 20 the
  // view is twice as wide and halfW lies half way to its edge: 0.5 + 0.5 / 2 = 0.75. Behind the
  // camera the divide is by a negative distance, which swaps the sides: 0.5 - 0.5 = 0.
  const Row rows[] = {
      {"centre", {0, 1, 0}, {0.5f, 0.5f, 10}},
      {"right edge", {halfW, 1, 0}, {1, 0.5f, 10}},
      {"left edge", {-halfW, 1, 0}, {0, 0.5f, 10}},
      {"top edge", {0, 1 + halfH, 0}, {0.5f, 1, 10}},
      {"bottom left corner", {-halfW, 1 - halfH, 0}, {0, 0, 10}},
      {"half way right, twice as far", {halfW, 1, 10}, {0.75f, 0.5f, 20}},
      {"behind, straight back", {0, 1, -15}, {0.5f, 0.5f, -5}},
      {"behind, to the right: mirrored", {halfW, 1, -20}, {0, 0.5f, -10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    glm::vec3 v = cam.WorldToViewportPoint(r.world);
    EXPECT_NEAR(v.x, r.viewport.x, 1e-4f);
    EXPECT_NEAR(v.y, r.viewport.y, 1e-4f);
    EXPECT_NEAR(v.z, r.viewport.z, 1e-4f);
    glm::vec3 s = cam.ViewportToScreenPoint(v);
    EXPECT_NEAR(s.x, r.viewport.x * static_cast<float>(GetParam().width), 1e-2f);
    EXPECT_NEAR(s.y, r.viewport.y * static_cast<float>(GetParam().height), 1e-2f);
    glm::vec3 back = cam.ScreenToViewportPoint(s);
    EXPECT_NEAR(back.x, v.x, 1e-5f);
    EXPECT_NEAR(back.y, v.y, 1e-5f);
    // A ray leaves the camera forwards and can't reach points behind it.
    if (v.z > 0) {
      glm::vec3 world = cam.ViewportToWorldPoint(v);
      EXPECT_NEAR(glm::length(world - r.world), 0.f, 1e-3f);
      // The ray through its screen point leaves the camera and passes through it.
      const engine::Ray ray = cam.ScreenPointToRay({s.x, s.y});
      EXPECT_NEAR(glm::length(ray.origin - glm::vec3(0, 1, -10)), 0.f, 1e-5f);
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      // The direction has length one, so GetPoint takes a plain distance.
      EXPECT_NEAR(glm::length(ray.GetPoint(glm::length(r.world - ray.origin)) - r.world), 0.f, 1e-3f);
    }
  }
}

// The matrices a renderer uses agree with the projection game code reads.
TEST_P(CameraProjectionTest, MatricesAgreeWithViewportPoints) {
  engine::GameObject& o = w.Make("Eye");
  o.transform().SetPosition({2, 3, 4});
  o.transform().SetEulerAngles({20, -35, 0});
  auto& cam = o.AddComponent<Camera>();
  for (glm::vec3 p : {glm::vec3(0, 0, 20), glm::vec3(-3, 5, 12), glm::vec3(8, -1, 30)}) {
    glm::vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * glm::vec4(p, 1.f);
    glm::vec3 v = cam.WorldToViewportPoint(p);
    // With a perspective matrix clip.w is the distance ahead, so it must be positive before the
    // divides below and equal v.z after them.
    ASSERT_GT(clip.w, 0.f);
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
    EXPECT_NEAR(clip.w, v.z, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraProjectionTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST(CameraTest, TargetTextureSetsPixelsAndAspect) {
  testing_support::TestWorld w;
  engine::RegisterRenderTypes();
  auto& cam = w.Make("Portal").AddComponent<Camera>();
  engine::RenderTexture texture(512, 256, 16);
  ASSERT_TRUE(texture.Create());
  cam.targetTexture = &texture;
  EXPECT_EQ(cam.pixelWidth(), 512);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.f);
  EXPECT_NEAR(cam.ViewportToScreenPoint({0.5f, 0.5f, 1}).x, 256.f, 1e-4f);
  // Without a target the camera falls back to the screen's size.
  cam.targetTexture = nullptr;
  EXPECT_EQ(cam.pixelWidth(), engine::Screen::width());
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  testing_support::TestWorld w;
  engine::RegisterRenderTypes();
  w.Make("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  engine::GameObject& eye = w.Make("Eye");
  eye.SetTag("MainCamera");
  auto& cam = eye.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &cam);
  cam.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again first, so that the inactive object alone explains the next null.
  cam.SetEnabled(true);
  eye.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
