// The test room drawn offscreen, checked by properties of the picture: the flashlight's spot,
// the box's shadow by quality level, fog, and the ES 3.0 context against the core one.
#include "engine/core/register_types.h"
#include "engine/render/quality_settings.h"
#include "engine/render/register_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/register_types.h"
#include "offscreen_window.h"
#include "support/picture.h"
#include "support/render_scenes.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using testing_support::MeanLuma;

constexpr int kW = 640, kH = 360;

// Stays default, with no points, when no window could be opened, so tests assert on the image size
// before they sample it or call points.at().
struct Drawn {
  engine::gpu::Image image;
  std::map<std::string, glm::vec2> points;  // screen pixels of named world points
};

class RoomPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
  }
  // Draw sets the quality level through a static call, so without this reset one test's level
  // would carry over into the next.
  void TearDown() override {
    engine::QualitySettings::ResetState();
    engine::Screen::ResetState();
  }

  // Draws the room at a quality level and projects the named world points.
  using Adjust = std::function<void(testing_support::RenderScene&)>;
  // The order matters: adjust changes the built scene and the quality level is set before the
  // renderer is added, so the first frame is already drawn with both. Without a window it returns
  // an empty result and leaves the failure to the caller's assertion.
  Drawn Draw(const testing_support::RoomOptions& options, int quality, const std::map<std::string, glm::vec3>& world,
             const std::string& picture, bool gles = false, const Adjust& adjust = {}) {
    Drawn out;
    // Declared outside the inner block so that the window outlives the world and the renderer in
    // it.
    auto window = testing_support::OpenOffscreen(kW, kH, gles);
    if (!window) return out;
    {
      testing_support::TestWorld tw(0.02);
      auto scene = testing_support::BuildRoom(tw.world(), options);
      if (adjust) adjust(scene);
      EXPECT_TRUE(engine::QualitySettings::SetQualityLevel(quality));
      auto& renderer = tw->AddSystem<engine::Renderer>();
      EXPECT_TRUE(renderer.programsReady());
      renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
      tw.Step(2);
      out.image = renderer.ReadScreen();
      // Projected here because the camera belongs to the world, which ends with this block;
      // afterwards only the image and these pixels remain.
      for (const auto& [name, p] : world) out.points[name] = glm::vec2(scene.camera->WorldToScreenPoint(p));
      EXPECT_TRUE(tw.log().errors().empty()) << tw.log().errors().front();
    }
    testing_support::KeepPicture(out.image, picture);
    return out;
  }
};

TEST_F(RoomPicture, TheFlashlightsSpotIsBrighterThanTheCorners) {
  const auto d = Draw({}, 2, {{"spot", {0.5f, 0.f, 1.2f}}}, "room-spot");
  ASSERT_EQ(d.image.width, kW);
  const float spot = MeanLuma(d.image, d.points.at("spot"), 8);
  // Averages samples 10 pixels in from each edge, around (10, 10), (630, 10), (10, 350) and (630,
  // 350), so one odd corner weighs only a quarter.
  const float corners = (MeanLuma(d.image, 10, 10) + MeanLuma(d.image, kW - 10, 10) + MeanLuma(d.image, 10, kH - 10) +
                         MeanLuma(d.image, kW - 10, kH - 10)) / 4;
  EXPECT_GT(spot, corners + 40) << "spot " << spot << " corners " << corners;
  EXPECT_GT(MeanLuma(d.image, kW / 2, kH / 2, kW / 2 - 1), 3.f) << "not blank";
}

TEST_F(RoomPicture, TheBoxCastsAShadowOnlyWhereQualityAllowsIt) {
  // The light stands up and to the left, so the box's shadow falls to its right, in view.
  testing_support::RoomOptions o;
  o.lightPosition = {-1.8f, 2.6f, -0.5f};
  o.lightTarget = {0.5f, 0.4f, 1.2f};
  o.spotAngle = 50;
  o.fog = false;
  // Both points lie on the floor. "beside" is the lit reference that "shadow" is measured against,
  // so the test needs no absolute brightness for the shadow itself.
  const std::map<std::string, glm::vec3> points{{"shadow", {1.4f, 0.f, 1.9f}}, {"beside", {1.7f, 0.f, 0.6f}}};
  struct Case {
    int quality;
    bool shadow;
  };
  for (const Case c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE("quality " + std::to_string(c.quality));
    const auto d = Draw(o, c.quality, points, "room-shadow-q" + std::to_string(c.quality));
    ASSERT_GT(d.image.width, 0);
    const float shadow = MeanLuma(d.image, d.points.at("shadow"), 4);
    const float beside = MeanLuma(d.image, d.points.at("beside"), 4);
    // A floor that is nearly black would make the ratios below meaningless.
    EXPECT_GT(beside, 30.f) << "the floor beside the shadow is lit";
    // With "beside" at 100, a shadow must read below 60 and its absence above 75. A value between
    // the two fails either way, so a faint, half-working shadow can't pass as either.
    if (c.shadow) EXPECT_LT(shadow, beside * 0.6f) << "shadow " << shadow << " beside " << beside;
    else EXPECT_GT(shadow, beside * 0.75f) << "shadow " << shadow << " beside " << beside;
  }
}

TEST_F(RoomPicture, FogDarkensTheFarWall) {
  testing_support::RoomOptions o;
  // The light is aimed at the very point sampled below, so the wall is bright enough for the fog
  // to take something away.
  o.lightTarget = {0.f, 1.2f, 3.f};
  o.fog = false;
  const std::map<std::string, glm::vec3> points{{"wall", {0.f, 1.2f, 3.f}}};
  const auto clear = Draw(o, 2, points, "room-fog-off");
  // The same options are reused, so fog is the only difference between the two pictures. If the
  // clear wall reads 100, the fogged one must stay under 70.
  o.fog = true;
  o.fogDensity = 0.3f;
  const auto fogged = Draw(o, 2, points, "room-fog-on");
  ASSERT_GT(clear.image.width, 0);
  ASSERT_GT(fogged.image.width, 0);
  const float a = MeanLuma(clear.image, clear.points.at("wall"), 8);
  const float b = MeanLuma(fogged.image, fogged.points.at("wall"), 8);
  EXPECT_GT(a, 40.f);
  EXPECT_LT(b, a * 0.7f) << "clear " << a << " fogged " << b;
}

// The scene's RenderSettings component is what the renderer lights and fogs with. The
// flashlight is off, so ambient light alone shows the far wall.
TEST_F(RoomPicture, TheScenesRenderSettingsSetAmbientAndFog) {
  const std::map<std::string, glm::vec3> points{{"wall", {0.f, 1.5f, 3.f}}};
  struct Case {
    const char* name;
    std::function<void(engine::RenderSettings&)> set;
    std::function<void(glm::vec3)> check;
  };
  const Case cases[] = {
      {"red-ambient",
       [](engine::RenderSettings& s) { s.ambientLight = {1, 0.1f, 0.1f, 1}; },
       [](glm::vec3 c) { EXPECT_GT(c.r, c.g + 40) << c.r << " " << c.g; }},
      {"no-ambient",
       [](engine::RenderSettings& s) {
         // White at zero intensity: a renderer that used the colour but ignored the intensity
         // would show a bright wall and fail.
         s.ambientLight = engine::Color::white;
         s.ambientIntensity = 0;
       },
       [](glm::vec3 c) { EXPECT_LT(c.r + c.g + c.b, 12.f); }},
      {"green-fog",
       [](engine::RenderSettings& s) {
         s.ambientLight = {0.3f, 0.3f, 0.3f, 1};
         s.fog = true;
         s.fogColor = {0.1f, 0.9f, 0.1f, 1};
         s.fogDensity = 2;
       },
       [](glm::vec3 c) { EXPECT_GT(c.g, c.r + 60) << c.r << " " << c.g; }},
      {"fog-off",
       [](engine::RenderSettings& s) {
         s.ambientLight = {0.3f, 0.3f, 0.3f, 1};
         // Colour and density are the same as in the green-fog case and only the switch differs,
         // so a green wall here would mean the switch is ignored.
         s.fog = false;
         s.fogColor = {0.1f, 0.9f, 0.1f, 1};
         s.fogDensity = 2;
       },
       [](glm::vec3 c) { EXPECT_NEAR(c.g, c.r, 12.f) << "grey wall, the fog colour unused"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs inside Draw, before the first frame. Quality 0 is used throughout, and the flashlight
    // goes dark before the case applies its own settings.
    const auto d = Draw({}, 0, points, std::string("room-settings-") + c.name, false, [&](testing_support::RenderScene& s) {
      s.flashlight->intensity = 0;
      c.set(*s.settings);
    });
    ASSERT_GT(d.image.width, 0);
    const glm::vec2 p = d.points.at("wall");
    // Reads a colour rather than a mean luma, since the cases compare channels with each other.
    c.check(testing_support::PixelAt(d.image, static_cast<int>(p.x), static_cast<int>(p.y)));
  }
}

TEST_F(RoomPicture, AnEs30ContextDrawsTheSameRoom) {
  const std::map<std::string, glm::vec3> points{{"spot", {0.5f, 0.f, 1.2f}}};
  engine::QualitySettings::ResetState();
  // Grain is random per pixel: compare at the middle level, which has none.
  const auto core = Draw({}, 1, points, "room-core");
  const auto es = Draw({}, 1, points, "room-es", true);
  // The same pixel coordinates are read from both pictures below, so their sizes have to agree
  // first.
  ASSERT_EQ(core.image.width, es.image.width);
  ASSERT_EQ(core.image.height, es.image.height);
  double diff = 0;
  int n = 0;
  // Samples every 16 pixels starting at 8: 40 columns by 22 rows, so n ends at 880.
  for (int y = 8; y < kH; y += 16)
    for (int x = 8; x < kW; x += 16, ++n) diff += std::abs(MeanLuma(core.image, x, y, 3) - MeanLuma(es.image, x, y, 3));
  EXPECT_LT(diff / n, 4.0) << "mean luma difference over a grid of samples";
  // The grid's mean could hide a difference confined to a small area, so the flashlight's spot is
  // compared on its own.
  EXPECT_NEAR(MeanLuma(core.image, core.points.at("spot"), 8), MeanLuma(es.image, es.points.at("spot"), 8), 8.f);
}

}  // namespace
