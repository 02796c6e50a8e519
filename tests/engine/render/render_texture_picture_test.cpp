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
    engine::RenderSettings::ResetState();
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

