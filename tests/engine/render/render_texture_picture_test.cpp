// A camera drawing into a render texture and a surface showing that texture: what the second
// camera sees appears on the surface, whichever of the two cameras draws first.
#include "engine/core/log.h"
#include "engine/render/register_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "offscreen_window.h"
#include "support/picture.h"
#include "support/render_scenes.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int kW = 320, kH = 240;

bool Reddish(glm::vec3 p) { return p.r > 120 && p.g < 60 && p.b < 60; }
bool Bluish(glm::vec3 p) { return p.b > 120 && p.r < 60 && p.g < 60; }
bool Greenish(glm::vec3 p) { return p.g > 60 && p.r < 40 && p.b < 40; }

class RenderTexturePicture : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterRenderTypes(); }
  void TearDown() override {
    engine::Screen::ResetState();
  }
};

TEST_F(RenderTexturePicture, AScreenShowsWhatTheTextureCameraSees) {
  struct Case {
    const char* name;
    int textureCameraDepth;  // below the main camera's 0: drawn first; above: shown a frame late
  };
  for (const Case& c : {Case{"render-texture-drawn-first", -1}, Case{"render-texture-drawn-after", 1}}) {
    SCOPED_TRACE(c.name);
    auto window = testing_support::OpenOffscreen(kW, kH);
    ASSERT_TRUE(window);
    engine::RenderTexture target(128, 128, 24);
    engine::gpu::Image pic;
    glm::vec2 centre, nearEdge;
    {
      testing_support::TestWorld tw(0.02);
      testing_support::RenderScene s;
      // Far away: a red box the texture camera looks at, against blue.
      auto& red = s.NewMaterial({1, 0, 0, 1});
      red.shader = "Unlit";
      testing_support::AddBox(tw.world(), "Red box", {100, 0, 3}, glm::vec3(1), red);
      auto& texCam = testing_support::AddCamera(tw.world(), {100, 0, 0}, {100, 0, 3});
      texCam.gameObject().SetTag("Untagged");
      texCam.backgroundColor = {0, 0, 1, 1};
      texCam.targetTexture = &target;
      texCam.depth = c.textureCameraDepth;
      // Here: a screen showing the texture, in front of the main camera, against green.
      auto& screenMaterial = s.NewMaterial(engine::Color::white);
      screenMaterial.shader = "Unlit";
      screenMaterial.mainRenderTexture = &target;
      auto& screen = testing_support::AddBox(tw.world(), "Screen", {0, 0, 2}, {2, 2, 0.01f}, screenMaterial);
      auto& mainCam = testing_support::AddCamera(tw.world(), {0, 0, 0}, {0, 0, 2});
      mainCam.backgroundColor = {0, 0.4f, 0, 1};
      auto& renderer = tw->AddSystem<engine::Renderer>();
      renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
      tw.Step(3);
      pic = renderer.ReadScreen();
      const glm::vec3 front = screen.transform().position() - glm::vec3(0, 0, 0.005f);
      centre = glm::vec2(mainCam.WorldToScreenPoint(front));
      nearEdge = glm::vec2(mainCam.WorldToScreenPoint(front + glm::vec3(0.85f, 0, 0)));
      EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    testing_support::KeepPicture(pic, c.name);
    const auto at = [&](glm::vec2 p) { return testing_support::PixelAt(pic, static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_TRUE(Reddish(at(centre))) << "the box the other camera sees, through the screen";
    EXPECT_TRUE(Bluish(at(nearEdge))) << "the other camera's background around the box";
    EXPECT_TRUE(Greenish(testing_support::PixelAt(pic, 4, 4))) << "the main camera's background outside the screen";
    EXPECT_TRUE(Greenish(testing_support::PixelAt(pic, kW - 5, kH - 5)));
  }
}

}  // namespace

namespace {

// Two screen cameras at one spot, each seeing its own layer: a near red box for the first, a far,
// larger green box for the second, drawn over it with each clear flag.
TEST_F(RenderTexturePicture, AStackedCameraClearsWhatItsFlagsSay) {
  using engine::CameraClearFlags;
  struct Case {
    const char* name;
    CameraClearFlags flags;
    const char* atRedBox;  // what shows where the red box is
    const char* corner;    // whose background shows in the corner
  };
  const Case cases[] = {
      {"clear-flags-skybox", CameraClearFlags::Skybox, "green", "blue"},           // no sky: its colour
      {"clear-flags-solid-colour", CameraClearFlags::SolidColor, "green", "blue"},  // the first is gone
      {"clear-flags-depth", CameraClearFlags::Depth, "green", "grey"},               // over it, depth anew
      {"clear-flags-nothing", CameraClearFlags::Nothing, "red", "grey"},             // the near box still hides
  };
  const auto colourOf = [](glm::vec3 p) -> std::string {
    if (p.r > 120 && p.g < 60 && p.b < 60) return "red";
    if (p.g > 120 && p.r < 60 && p.b < 60) return "green";
    if (p.b > 120 && p.r < 60 && p.g < 60) return "blue";
    if (std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20 && p.r > 40) return "grey";
    return "other";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = testing_support::OpenOffscreen(kW, kH);
    ASSERT_TRUE(window);
    engine::gpu::Image pic;
    glm::vec2 redAt, greenOnlyAt;
    {
      testing_support::TestWorld tw(0.02);
      testing_support::RenderScene s;
      auto& red = s.NewMaterial({1, 0, 0, 1});
      red.shader = "Unlit";
      auto& green = s.NewMaterial({0, 1, 0, 1});
      green.shader = "Unlit";
      auto& near = testing_support::AddBox(tw.world(), "Near", {-0.5f, 0, 3}, glm::vec3(1), red);
      near.SetLayer(8);
      auto& far = testing_support::AddBox(tw.world(), "Far", {-0.5f, 0, 6}, glm::vec3(3), green);
      far.SetLayer(9);
      auto& first = testing_support::AddCamera(tw.world(), {0, 0, 0}, {0, 0, 3});
      first.backgroundColor = {0.5f, 0.5f, 0.5f, 1};
      first.cullingMask = 1 << 8;
      auto& second = testing_support::AddCamera(tw.world(), {0, 0, 0}, {0, 0, 3});
      second.gameObject().SetTag("Untagged");
      second.backgroundColor = {0, 0, 1, 1};
      second.cullingMask = 1 << 9;
      second.depth = 1;
      second.clearFlags = c.flags;
      auto& renderer = tw->AddSystem<engine::Renderer>();
      renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
      tw.Step(3);
      pic = renderer.ReadScreen();
      redAt = glm::vec2(first.WorldToScreenPoint({-0.5f, 0, 2.5f}));
      greenOnlyAt = glm::vec2(first.WorldToScreenPoint({0.7f, 1.0f, 4.5f}));
      EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    testing_support::KeepPicture(pic, c.name);
    const auto at = [&](glm::vec2 p) { return colourOf(testing_support::PixelAt(pic, static_cast<int>(p.x), static_cast<int>(p.y))); };
    EXPECT_EQ(at(redAt), c.atRedBox);
    EXPECT_EQ(at(greenOnlyAt), "green") << "the second camera always draws its box";
    EXPECT_EQ(colourOf(testing_support::PixelAt(pic, 6, 6)), c.corner);
  }
}

}  // namespace
