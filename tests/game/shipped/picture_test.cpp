// The shipped menu and mini-game drawn offscreen on Mesa, checked by properties: something is
// drawn and it is not one flat colour, the menu is dark, and the texts sit where the layout puts
// them. The pictures stay in the build's test-pictures/ for a person to look at.
#include "engine/gpu/image_file.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "shipped_world.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shipped_test {
namespace {

using testing_support::FractionDiffering;
using testing_support::PixelAt;

constexpr int kW = 1280, kH = 720;

struct Region {
  int x0, y0, x1, y1;  // pixels, origin bottom-left, ends excluded
};

// Fraction of the region's pixels for which `pick` holds.
template <typename F>
float Share(const engine::gpu::Image& img, Region r, F pick) {
  int n = 0, hit = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x, ++n) hit += pick(PixelAt(img, x, y));
  return n ? static_cast<float>(hit) / static_cast<float>(n) : 0.f;
}

float Luma(glm::vec3 p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

// Mean and spread of the luma over every fourth pixel.
std::pair<float, float> LumaStats(const engine::gpu::Image& img) {
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4, ++n) {
      const double l = Luma(PixelAt(img, x, y));
      sum += l, sq += l * l;
    }
  const double mean = sum / n;
  return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)))};
}

class ShippedPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.offscreen = true;
    std::string error;
    window_ = engine::Window::Open(o, error);
    ASSERT_TRUE(window_) << error;
    w = std::make_unique<ShippedWorld>(store);
    ASSERT_TRUE(w->failure.empty()) << w->failure;
  }
  void TearDown() override {
    w.reset();
    window_.reset();
  }
  engine::gpu::Image Draw(int scene, const std::string& name, double seconds = 0.5) {
    auto& renderer = w->world.AddSystem<engine::Renderer>();
    renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
    EXPECT_TRUE(w->Open(scene)) << w->failure;
    w->StepSeconds(seconds);
    auto img = renderer.ReadScreen();
    EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_TEST_PICTURES_DIR) + "/" + name + ".png", img));
    return img;
  }

  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<ShippedWorld> w;
};

TEST_F(ShippedPicture, TheMenuIsDarkWithItsTitleAndButtons) {
  const auto img = Draw(0, "shipped-menu");
  ASSERT_EQ(img.width, kW);
  const auto [mean, spread] = LumaStats(img);
  EXPECT_GT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 8), 0.05f) << "not blank";
  EXPECT_GT(spread, 8.f) << "not one flat colour";
  EXPECT_LT(mean, 50.f) << "a dark menu";
  // The title: red letters across the top middle.
  EXPECT_GT(Share(img, {450, 540, 830, 640}, [](glm::vec3 p) { return p.r > 110 && p.g < 60; }), 0.15f);
  EXPECT_LT(Share(img, {0, 540, 300, 640}, [](glm::vec3 p) { return p.r > 110 && p.g < 60; }), 0.01f)
      << "and nowhere else in its band";
  // Light button labels in the middle row (Baby, Ghost, NightMare) and on PLAY.
  auto light = [](glm::vec3 p) { return Luma(p) > 150; };
  for (Region r : {Region{200, 265, 460, 305}, Region{510, 265, 770, 305}, Region{820, 265, 1080, 305},
                   Region{560, 90, 720, 130}})
    EXPECT_GT(Share(img, r, light), 0.08f) << "a label at " << r.x0 << "," << r.y0;
  // Between the tagline and the buttons the room shows the lit doorway, warmer than it is green.
  float red = 0, green = 0;
  for (int y = 340; y < 450; y += 2)
    for (int x = 590; x < 690; x += 2) red += PixelAt(img, x, y).r, green += PixelAt(img, x, y).g;
  EXPECT_GT(red, green * 1.3f) << "the red glow of the corridor";
}

TEST_F(ShippedPicture, TheMiniGameShowsTheFieldAndItsStartPanel) {
  const auto img = Draw(2, "shipped-minigame");
  ASSERT_EQ(img.width, kW);
  const auto [mean, spread] = LumaStats(img);
  EXPECT_GT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 8), 0.5f) << "not blank";
  EXPECT_GT(spread, 8.f) << "not one flat colour";
  // The title across the top and START in the middle, in light letters.
  auto light = [](glm::vec3 p) { return Luma(p) > 200; };
  EXPECT_GT(Share(img, {100, 540, 1180, 610}, light), 0.15f);
  EXPECT_GT(Share(img, {560, 210, 720, 250}, light), 0.1f);
  // The sky above the far wall is brighter than the sand in front of the runners.
  EXPECT_GT(testing_support::MeanLuma(img, 200, 690, 10), testing_support::MeanLuma(img, 640, 60, 10));
  // The green lamp is lit beside the doll.
  EXPECT_GT(Share(img, {670, 515, 710, 540}, [](glm::vec3 p) { return p.g > 120 && p.r < 100; }), 0.01f);
}


// The Ghost panel over the menu: its first level shows its number, the locked ones their padlock.
TEST_F(ShippedPicture, ALevelPanelShowsNumbersAndLocks) {
  auto& renderer = w->world.AddSystem<engine::Renderer>();
  renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
  ASSERT_TRUE(w->Open(0)) << w->failure;
  w->FindAny("/Canvas/GhostLevels")->SetActive(true);
  w->StepSeconds(0.3);
  const auto img = renderer.ReadScreen();
  EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_TEST_PICTURES_DIR) + "/shipped-level-panel.png", img));
  auto cell = [&](int level) {
    const auto& c = static_cast<const engine::RectTransform&>(
                        w->Find("/Canvas/GhostLevels/Grid/Slot" + std::to_string(level) + "/Level")->transform())
                        .GetWorldCorners();
    return Region{static_cast<int>(c[0].x) + 4, static_cast<int>(c[0].y) + 4, static_cast<int>(c[2].x) - 4,
                  static_cast<int>(c[2].y) - 4};
  };
  auto light = [](glm::vec3 p) { return Luma(p) > 150; };
  EXPECT_GT(Share(img, cell(8), light), 0.03f) << "the number 8";
  auto grey = [](glm::vec3 p) { return Luma(p) > 90 && std::abs(p.r - p.g) < 25 && std::abs(p.g - p.b) < 25; };
  for (int level : {9, 17, 26}) {
    const Region r = cell(level);
    const int cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    EXPECT_GT(Share(img, {cx - 12, cy - 8, cx + 12, cy + 8}, grey), 0.3f) << "the padlock of level " << level;
  }
}

}  // namespace
}  // namespace shipped_test
