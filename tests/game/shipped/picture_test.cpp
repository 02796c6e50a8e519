// The shipped menu and mini-game drawn offscreen on Mesa, checked by properties: something is
// drawn and it is not one flat colour, the menu is dark, and the texts sit where the layout puts
// them. The pictures stay in the build's test-pictures/ for a person to look at.
#include "engine/gpu/image_file.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "shipped_world.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
  // Opens the scene, runs it `seconds` (and then until `ready`, if given) and draws it.
  engine::gpu::Image Draw(int scene, const std::string& name, double seconds = 0.5,
                          const std::function<bool()>& ready = {}) {
    auto& renderer = w->world.AddSystem<engine::Renderer>();
    renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
    EXPECT_TRUE(w->Open(scene)) << w->failure;
    w->StepSeconds(seconds);
    if (ready) {
      EXPECT_TRUE(w->StepUntil(ready)) << name << ": not ready in time";
    }
    auto img = renderer.ReadScreen();
    EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_TEST_PICTURES_DIR) + "/" + name + ".png", img));
    return img;
  }

  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<ShippedWorld> w;
};

TEST_F(ShippedPicture, TheMenuIsDarkWithItsTitleAndButtons) {
  // Drawn once the ad network's banner is on screen, so the picture shows where it goes.
  const auto img = Draw(0, "shipped-menu", 0.5, [&] {
    const engine::GameObject* banner = w->FindAny("/BannerCanvas/Banner0");
    return banner && banner->activeInHierarchy();
  });
  ASSERT_EQ(img.width, kW);
  const auto [mean, spread] = LumaStats(img);
  EXPECT_GT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 8), 0.05f) << "not blank";
  EXPECT_GT(spread, 8.f) << "not one flat colour";
  EXPECT_LT(mean, 50.f) << "a dark menu";
  // The title: red letters across the top middle.
  EXPECT_GT(Share(img, {450, 540, 830, 640}, [](glm::vec3 p) { return p.r > 110 && p.g < 60; }), 0.15f);
  EXPECT_LT(Share(img, {0, 540, 300, 640}, [](glm::vec3 p) { return p.r > 110 && p.g < 60; }), 0.01f)
      << "and nowhere else in its band";
  // Light button labels in the lower row (Baby, Ghost, NightMare) and on PLAY.
  auto light = [](glm::vec3 p) { return Luma(p) > 150; };
  for (Region r : {Region{200, 230, 460, 270}, Region{510, 230, 770, 270}, Region{820, 230, 1080, 270},
                   Region{560, 68, 720, 108}})
    EXPECT_GT(Share(img, r, light), 0.08f) << "a label at " << r.x0 << "," << r.y0;
  // Between the tagline and the buttons the room shows the lit doorway, warmer than it is green.
  float red = 0, green = 0;
  for (int y = 340; y < 450; y += 2)
    for (int x = 590; x < 690; x += 2) red += PixelAt(img, x, y).r, green += PixelAt(img, x, y).g;
  EXPECT_GT(red, green * 1.3f) << "the red glow of the corridor";
  // The banner: a light strip across the top, its dark caption inside, the title clear below.
  EXPECT_GT(Share(img, {0, 676, kW, 716}, [](glm::vec3 p) { return Luma(p) > 180; }), 0.7f) << "the banner strip";
  EXPECT_GT(Share(img, {200, 680, 1080, 712}, [](glm::vec3 p) { return Luma(p) < 90; }), 0.02f) << "its caption";
  EXPECT_LT(Share(img, {0, 600, kW, 660}, [](glm::vec3 p) { return Luma(p) > 180; }), 0.05f) << "only the strip";
}

// The on-screen buttons are drawn with the generated sprites, 9-sliced: rounded corners (the
// rectangle's own corner pixels show what is behind), an even rim along the whole edge.
TEST_F(ShippedPicture, MenuButtonsAreRoundedSprites) {
  const auto img = Draw(0, "shipped-menu-buttons", 1.5);  // once the kit's player stands on the floor
  const auto& c = static_cast<const engine::RectTransform&>(w->Find("/Canvas/Modes/Play")->transform()).GetWorldCorners();
  const int x0 = static_cast<int>(c[0].x), y0 = static_cast<int>(c[0].y);
  const int x1 = static_cast<int>(c[2].x) - 1;
  const glm::vec3 corner = PixelAt(img, x0 + 1, y0 + 1), rim = PixelAt(img, (x0 + x1) / 2, y0 + 2);
  const glm::vec3 inside = PixelAt(img, (x0 + x1) / 2 - 100, y0 + 16);  // clear of the label
  EXPECT_GT(rim.r, corner.r + 20) << "a rounded corner, not a square one";
  EXPECT_GT(rim.r, inside.r + 10) << "a rim brighter than the fill";
  // Sliced: the rim is as bright near the ends of the long edge as in its middle.
  const glm::vec3 rimNearEnd = PixelAt(img, x0 + 40, y0 + 2);
  EXPECT_NEAR(rimNearEnd.r, rim.r, 25) << "the border keeps its width along the edge";
}

TEST_F(ShippedPicture, TheMiniGameShowsTheFieldAndItsStartPanel) {
  const auto img = Draw(2, "shipped-minigame");
  ASSERT_EQ(img.width, kW);
  const auto [mean, spread] = LumaStats(img);
  EXPECT_GT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 8), 0.5f) << "not blank";
  EXPECT_GT(spread, 8.f) << "not one flat colour";
  // The title across the top and START low in the middle, in light letters.
  auto light = [](glm::vec3 p) { return Luma(p) > 200; };
  EXPECT_GT(Share(img, {160, 630, 1120, 690}, light), 0.12f) << "the title";
  EXPECT_GT(Share(img, {560, 60, 720, 110}, light), 0.1f) << "START";
  // The doll at the far end stays in view on the start screen: her orange dress shows (dim, 30 m
  // away) and no letters cover her.
  auto* cam = w->Find("/Main Camera")->GetComponent<engine::Camera>();
  const glm::vec2 dress(cam->WorldToScreenPoint({0, 1.55f, 30})), head(cam->WorldToScreenPoint({0, 3.05f, 30}));
  const Region doll{static_cast<int>(dress.x) - 8, static_cast<int>(dress.y) - 6, static_cast<int>(dress.x) + 8,
                    static_cast<int>(head.y) + 8};
  EXPECT_GT(Share(img, doll, [](glm::vec3 p) { return p.r > 35 && p.r > 1.25f * p.g && p.r > 3.f * p.b; }), 0.1f)
      << "her dress at " << dress.x << "," << dress.y;
  EXPECT_LT(Share(img, doll, light), 0.05f) << "no title over her";
  // The sky above the far wall is brighter than the sand in front of the runners.
  EXPECT_GT(testing_support::MeanLuma(img, 200, 690, 10), testing_support::MeanLuma(img, 640, 60, 10));
  // The green lamp is lit beside the doll.
  EXPECT_GT(Share(img, {670, 515, 710, 540}, [](glm::vec3 p) { return p.g > 120 && p.r < 100; }), 0.01f);
}


// Once the race starts: the timer's digits on their dark backing at the top middle, and the move
// stick a ring with its knob (the rectangle's corners show the field behind).
TEST_F(ShippedPicture, TheRaceShowsItsTimerAndStick) {
  auto& renderer = w->world.AddSystem<engine::Renderer>();
  renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
  ASSERT_TRUE(w->Open(2)) << w->failure;
  w->StepSeconds(0.3);
  ASSERT_TRUE(w->Tap("/Canvas/StartPanel/Start")) << w->failure;
  w->StepSeconds(0.2);
  const auto img = renderer.ReadScreen();
  EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_TEST_PICTURES_DIR) + "/shipped-minigame-race.png", img));
  const auto rectOf = [&](const std::string& path) {
    const auto& c = static_cast<const engine::RectTransform&>(w->Find(path)->transform()).GetWorldCorners();
    return Region{static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
  };
  const Region timer = rectOf("/Canvas/GameplayPanel/Timer");
  EXPECT_GT(Share(img, timer, [](glm::vec3 p) { return Luma(p) > 200; }), 0.05f) << "the timer's digits";
  EXPECT_GT(Share(img, timer, [](glm::vec3 p) { return Luma(p) < 70; }), 0.3f) << "on their backing, darker than the sky";
  const Region stick = rectOf("/Canvas/GameplayPanel/Joystick");
  const int cx = (stick.x0 + stick.x1) / 2, cy = (stick.y0 + stick.y1) / 2, r = (stick.x1 - stick.x0) / 2;
  const float corner = testing_support::MeanLuma(img, stick.x0 + r / 8, stick.y0 + r / 8, 3);
  const float knob = testing_support::MeanLuma(img, cx, cy, 3);
  const float ring = testing_support::MeanLuma(img, cx, cy + static_cast<int>(0.85f * static_cast<float>(r)), 1);
  EXPECT_GT(knob, corner + 40) << "the knob";
  EXPECT_GT(ring, corner + 30) << "the ring";
}

// The settings over the menu: every row's control beside its label, the sliders' red fills and
// the toggles' red checks drawn inside their rounded tracks and boxes.
TEST_F(ShippedPicture, TheSettingsPanelShowsItsControls) {
  auto& renderer = w->world.AddSystem<engine::Renderer>();
  renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
  ASSERT_TRUE(w->Open(0)) << w->failure;
  w->StepSeconds(0.2);
  ASSERT_TRUE(w->Tap("/Canvas/SettingsButton")) << w->failure;
  w->StepSeconds(0.2);
  const auto img = renderer.ReadScreen();
  EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_TEST_PICTURES_DIR) + "/shipped-settings.png", img));
  const auto rectOf = [&](const std::string& path) {
    const engine::GameObject* o = w->Find("/Canvas/Settings/Panel/" + path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return Region{0, 0, 0, 0};
    const auto& c = static_cast<const engine::RectTransform&>(o->transform()).GetWorldCorners();
    return Region{static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
  };
  const auto red = [](glm::vec3 p) { return p.r > 90 && p.r > 2.5f * p.g; };
  for (const char* toggle : {"Sound", "Music", "Shadows"}) {
    const Region r = rectOf(toggle);
    const auto* check = w->Find(std::string("/Canvas/Settings/Panel/") + toggle + "/Check");
    if (check) {
      EXPECT_GT(Share(img, r, red), 0.15f) << toggle << " is on: its check shows";
    }
  }
  const Region fill = rectOf("Sensitivity/Fill");
  if (fill.x1 - fill.x0 > 8) {
    EXPECT_GT(Share(img, fill, red), 0.4f) << "the sensitivity fill";
  }
  EXPECT_GT(Share(img, rectOf("Save"), [](glm::vec3 p) { return Luma(p) > 170; }), 0.04f) << "Save on its button";
  EXPECT_GT(Share(img, rectOf("SoundLabel"), [](glm::vec3 p) { return Luma(p) > 150; }), 0.01f) << "a row's label";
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
    // The padlock alone in the upper part of a locked button (its Unlock strip is below): its
    // body, and none of the number's light strokes beside or under it.
    const Region r = cell(level);
    const auto& lock = static_cast<const engine::RectTransform&>(
                           w->Find("/Canvas/GhostLevels/Grid/Slot" + std::to_string(level) + "/Level/Lock/Padlock")
                               ->transform())
                           .GetWorldCorners();
    const int cx = static_cast<int>((lock[0].x + lock[2].x) / 2), cy = static_cast<int>((lock[0].y + lock[2].y) / 2);
    EXPECT_GT(Share(img, {cx - 10, cy - 12, cx + 10, cy - 2}, grey), 0.3f) << "the padlock of level " << level;
    EXPECT_LT(Share(img, {r.x0, static_cast<int>(lock[0].y), r.x1, r.y1}, [](glm::vec3 p) { return Luma(p) > 185; }),
              0.005f)
        << "no number showing with the lock on level " << level;
  }
}

}  // namespace
}  // namespace shipped_test
