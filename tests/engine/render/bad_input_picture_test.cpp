// What a person sees when content is broken: missing textures and meshes draw as a loud
// placeholder with one logged error each; a shader that does not compile is one error naming its
// file and line, and the frame goes on without it.
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/register_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "offscreen_window.h"
#include "support/picture.h"
#include "support/render_scenes.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

constexpr int kW = 320, kH = 240;

// Pixel channels run up to 255. Red and blue must both exceed 60, and green must stay under 40% of
// the weaker of them: (200, 50, 180) passes because 125 < 180, while (200, 100, 180) fails because
// 250 is not. Testing a ratio lets a shaded placeholder still count.
bool Magenta(glm::vec3 p) { return p.r > 60 && p.b > 60 && p.g * 2.5f < std::min(p.r, p.b); }

// Looks at a square of 2r + 1 pixels a side around the centre. With r = 10 that is 441 pixels, so
// the callers' limit of 100 asks for a little under a quarter of them.
int MagentaIn(const engine::gpu::Image& img, glm::vec2 centre, int r) {
  int n = 0;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (Magenta(testing_support::PixelAt(img, static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y))) ++n;
  return n;
}

class BadInputPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
  }
  void TearDown() override {
    // Screen keeps its state outside any world, so it is reset here to keep one test's values from
    // reaching the next.
    engine::Screen::ResetState();
  }
};

TEST_F(BadInputPicture, MissingTextureAndMeshDrawThePlaceholderAndLogOnceEach) {
  auto window = testing_support::OpenOffscreen(kW, kH);
  ASSERT_TRUE(window);
  // Declared outside the block because they are read after the world is gone. The window comes
  // before the block so that it outlives the world and the renderer added to it.
  engine::gpu::Image pic;
  glm::vec2 texturedAt, meshAt;
  {
    testing_support::TestWorld tw(0.02);
    testing_support::RenderScene s;
    testing_support::AddRenderSettings(tw.world(), {1, 1, 1, 1});
    auto& textured = testing_support::AddBox(tw.world(), "Textured", {-0.8f, 0, 3}, glm::vec3(1),
                                             s.NewMaterial(engine::Color::white, "textures/no-such-texture.png"));
    auto& meshObject = tw->CreateGameObject("Missing mesh");
    meshObject.transform().SetPosition({0.8f, 0, 3});
    auto& mr = meshObject.AddComponent<engine::MeshRenderer>();
    mr.meshFile = "meshes/no-such-mesh.obj";
    // This material is plain white and names no texture, so magenta at this object can come only
    // from the mesh's placeholder.
    mr.sharedMaterial = &s.NewMaterial(engine::Color::white);
    s.camera = &testing_support::AddCamera(tw.world(), {0, 0, 0}, {0, 0, 3});
    auto& renderer = tw->AddSystem<engine::Renderer>();
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    // Several frames, so that an error logged again on each frame would push the counts below past
    // one.
    tw.Step(3);
    pic = renderer.ReadScreen();
    // Screen positions have to be taken while the camera and the objects still exist.
    texturedAt = glm::vec2(s.camera->WorldToScreenPoint(textured.transform().position()));
    meshAt = glm::vec2(s.camera->WorldToScreenPoint(meshObject.transform().position()));
    EXPECT_EQ(tw.log().CountContaining({"no-such-texture.png"}), 1);
    EXPECT_EQ(tw.log().CountContaining({"no-such-mesh.obj"}), 1);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 2) << "nothing else went wrong";
  }
  testing_support::KeepPicture(pic, "bad-input-placeholders");
  EXPECT_GT(MagentaIn(pic, texturedAt, 10), 100) << "the texture's placeholder shows";
  EXPECT_GT(MagentaIn(pic, meshAt, 10), 100) << "the mesh's placeholder shows";
}

TEST_F(BadInputPicture, AShaderThatFailsIsOneErrorWithFileAndLineAndTheFrameGoesOn) {
  // A copy of the shaders with a syntax error on line 62 of the lit shader.
  const auto root = std::filesystem::temp_directory_path() / ("vesk-bad-shader-" + std::to_string(::getpid()));
  // The process id in the folder name keeps runs going on at the same time out of each other's
  // files.
  std::filesystem::create_directories(root / "shaders");
  for (const char* f : {"lit.glsl", "depth.glsl", "ui.glsl", "post.glsl"})
    std::filesystem::copy_file(std::filesystem::path(VESK_SOURCE_DIR) / "assets/shaders" / f, root / "shaders" / f,
                               std::filesystem::copy_options::overwrite_existing);
  {
    std::ifstream in(root / "shaders/lit.glsl");
    std::stringstream out;
    int line = 0;
    for (std::string s; std::getline(in, s);) out << (++line == 62 ? "  float broken = ;" : s) << "\n";
    in.close();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // renderer reads it.
    std::ofstream(root / "shaders/lit.glsl") << out.str();
  }
  auto window = testing_support::OpenOffscreen(kW, kH);
  ASSERT_TRUE(window);
  engine::gpu::Image pic;
  {
    testing_support::TestWorld tw(0.02);
    engine::UiSystem::Install(tw.world());
    testing_support::RenderScene s;
    testing_support::AddBox(tw.world(), "Box", {0, 0, 3}, glm::vec3(1), s.NewMaterial(engine::Color::white));
    testing_support::AddCamera(tw.world(), {0, 0, 0}, {0, 0, 3});
    auto& canvas = testing_support::MakeUiObject(tw.world(), "Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    auto& panel = testing_support::MakeUiObject(tw.world(), "Panel", &canvas);
    testing_support::PlaceAtPixels(panel, {10, 10}, {60, 40});
    panel.AddComponent<engine::Image>().SetColor({0, 1, 0, 1});
    auto& renderer = tw->AddSystem<engine::Renderer>(engine::RendererOptions{root, {}});
    // No frame has run yet, so the failed compile must already be known once the system has been
    // added.
    EXPECT_FALSE(renderer.programsReady());
    tw.Step(3);
    pic = renderer.ReadScreen();
    // Three frames have been drawn with the broken shader, and the error must not come back with
    // each of them.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1) << "one error, not one per frame";
    EXPECT_EQ(tw.log().CountContaining({"lit.glsl:62:"}), 1) << "the file and line";
  }
  std::filesystem::remove_all(root);
  testing_support::KeepPicture(pic, "bad-input-shader");
  // The panel starts at (10, 10) and is 60 by 40 pixels, so (40, 30) is its centre. It is pure
  // green, which makes the green channel enough to show that it was drawn.
  EXPECT_GT(testing_support::PixelAt(pic, 40, 30).g, 200) << "the interface still draws";
}

TEST_F(BadInputPicture, AnAssetFolderWithoutShadersDrawsWithTheBuiltInOnes) {
  // A scene folder of its own (a test's, a mod's): no shaders/ in it.
  const auto root = std::filesystem::temp_directory_path() / ("vesk-no-shaders-" + std::to_string(::getpid()));
  // Creates the root along with the subfolder, so the folder handed to the renderer exists and
  // lacks only the shaders.
  std::filesystem::create_directories(root / "scenes");
  auto window = testing_support::OpenOffscreen(kW, kH);
  ASSERT_TRUE(window);
  engine::gpu::Image pic;
  {
    testing_support::TestWorld tw(0.02);
    engine::UiSystem::Install(tw.world());
    auto& canvas = testing_support::MakeUiObject(tw.world(), "Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    auto& panel = testing_support::MakeUiObject(tw.world(), "Panel", &canvas);
    testing_support::PlaceAtPixels(panel, {10, 10}, {60, 40});
    panel.AddComponent<engine::Image>().SetColor({0, 1, 0, 1});
    auto& renderer = tw->AddSystem<engine::Renderer>(engine::RendererOptions{root, {}});
    EXPECT_TRUE(renderer.programsReady());
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    tw.Step(2);
    pic = renderer.ReadScreen();
    // Falling back to the built-in shaders is normal operation and must not be logged as an error.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
  }
  std::filesystem::remove_all(root);
  EXPECT_GT(testing_support::PixelAt(pic, 40, 30).g, 200) << "drawn";
}

}  // namespace

namespace {

// One lit box filling most of the view with the given material; returns the picture.
engine::gpu::Image DrawBox(const std::function<void(engine::Material&)>& setUp, const std::string& picture) {
  auto window = testing_support::OpenOffscreen(kW, kH);
  // An empty picture tells the caller that no window could be opened; its width is 0.
  if (!window) return {};
  engine::gpu::Image pic;
  {
    testing_support::TestWorld tw(0.02);
    testing_support::RenderScene s;
    testing_support::AddRenderSettings(tw.world(), {0.02f, 0.02f, 0.02f, 1});
    auto& m = s.NewMaterial(engine::Color::white, "textures/wallpaper.png");
    // Applied before the first frame, so the material is the only thing that differs from one
    // picture to the next.
    setUp(m);
    testing_support::AddBox(tw.world(), "Box", {0, 0, 2}, {2, 2, 0.2f}, m);
    auto& lamp = tw->CreateGameObject("Lamp");
    // The lamp sits where the camera does and so lights the face being looked at. That face is at
    // z 2 - 0.1 = 1.9, well within the lamp's range of 8.
    lamp.transform().SetPosition({0, 0, 0});
    auto& l = lamp.AddComponent<engine::Light>();
    l.type = engine::LightType::Point;
    l.range = 8;
    l.intensity = 4;
    testing_support::AddCamera(tw.world(), {0, 0, 0}, {0, 0, 2});
    auto& renderer = tw->AddSystem<engine::Renderer>();
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    tw.Step(2);
    pic = renderer.ReadScreen();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
  }
  testing_support::KeepPicture(pic, picture);
  return pic;
}

// Averages the difference per channel over the middle half of the picture in each direction,
// taking every second pixel: 80 across by 60 down, 4800 samples. A pixel that differs by (30, 0,
// 0) adds 10 to the sum. Both pictures must be kW by kH, since the positions come from those
// constants and not from the images.
double MeanDifference(const engine::gpu::Image& a, const engine::gpu::Image& b) {
  double d = 0;
  int n = 0;
  for (int y = kH / 4; y < kH * 3 / 4; y += 2)
    for (int x = kW / 4; x < kW * 3 / 4; x += 2, ++n) {
      const glm::vec3 p = testing_support::PixelAt(a, x, y) - testing_support::PixelAt(b, x, y);
      d += (std::abs(p.r) + std::abs(p.g) + std::abs(p.b)) / 3;
    }
  return n ? d / n : 0;
}

TEST(MaterialPicture, TextureOffsetScaleAndEmissionShow) {
  const auto plain = DrawBox([](engine::Material&) {}, "material-plain");
  const auto moved = DrawBox([](engine::Material& m) { m.SetTextureOffset("_MainTex", {0.25f, 0.1f}); }, "material-offset");
  const auto scaled = DrawBox([](engine::Material& m) { m.SetTextureScale("_MainTex", {3, 3}); }, "material-scale");
  const auto glowing = DrawBox([](engine::Material& m) { m.emissionColor = {0.6f, 0.6f, 0.6f, 1}; }, "material-emission");
  // Width 0 means DrawBox got no window; stopping here keeps the comparisons from reading an empty
  // picture.
  ASSERT_GT(plain.width, 0);
  EXPECT_GT(MeanDifference(plain, moved), 4.0) << "the offset moves the pattern";
  EXPECT_GT(MeanDifference(plain, scaled), 4.0) << "the scale repeats it";
  // Emission is judged by brightness and not by difference, because it has to make the box lighter
  // and not merely change it.
  EXPECT_GT(testing_support::MeanLuma(glowing, kW / 2, kH / 2, 40), testing_support::MeanLuma(plain, kW / 2, kH / 2, 40) + 20)
      << "emission adds light";
}

}  // namespace
