// The shipped gameplay scene drawn offscreen and checked by properties of the picture, never by
// pixels: the house is dark with the flashlight as the main light, the quest text is where it
// belongs, and the clown in the light reads as a clown (white face, red nose and hair) at 5 m.
// The pictures stay under the build's screenshots/ for a person to look at.
#include "content_world.h"
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gpu/image_file.h"
#include "engine/math/rotations.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/asset_database.h"
#include "engine/ui/ui_script.h"
#include "engine/window/window.h"
#include "game/enemy/killer_clown.h"
#include "game/levels/levels_data.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/kit_core.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace content_test {
namespace {

using testing_support::FractionDiffering;
using testing_support::MeanLuma;

constexpr int kW = 640, kH = 360;
constexpr int kGameplay = 1;

void Keep(const engine::gpu::Image& img, const std::string& name) {
  std::filesystem::create_directories(VESK_SCREENSHOTS_DIR);
  EXPECT_TRUE(engine::gpu::WritePng(std::string(VESK_SCREENSHOTS_DIR) + "/" + name + ".png", img));
}

class GameplayPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.offscreen = true;
    std::string error;
    window = engine::Window::Open(o, error);
    ASSERT_TRUE(window) << error;
    (void)engine::Screen::SetResolution(kW, kH);
  }
  void TearDown() override {
    engine::QualitySettings::ResetState();
    engine::Screen::ResetState();
  }
  // Plays the scene headless past the intro; the caller poses it, then Draw renders it.
  void Start(int difficulty, int level = 1) {
    w = std::make_unique<ContentWorld>();
    w->store.SetInt("difficultyLevel", difficulty);
    auto* levels = engine::AssetDatabase::Of(w->world).Load<ZENKTOOLS::LevelManagement::LevelsData>("data/levels.asset.yaml");
    ASSERT_NE(levels, nullptr);
    levels->SetCurrentLevelIndex(level - 1);
    ASSERT_TRUE(w->Open(kGameplay)) << w->failure;
    w->Step(20);
    const engine::ClickResult skip = engine::UiScript(w->world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    ASSERT_TRUE(skip) << skip.message;
    w->Step(30);
    player = fpkit::KitCore::Instance()->player();
    ASSERT_NE(player, nullptr);
  }
  engine::gpu::Image Draw(const std::string& name) {
    auto& renderer = w->world.AddSystem<engine::Renderer>();
    EXPECT_TRUE(renderer.programsReady());
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    w->Step(2);
    engine::gpu::Image img = renderer.ReadScreen();
    drawCalls = static_cast<int>(renderer.stats().gpu.drawCalls);
    RecordProperty("drawCalls", drawCalls);  // for the note; the goal is met in the benchmark
    Keep(img, name);
    return img;
  }
  [[nodiscard]] glm::vec2 OnScreen(glm::vec3 p) const {
    auto* cam = player->GetComponentInChildren<engine::Camera>();
    return glm::vec2(cam->WorldToScreenPoint(p));
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<ContentWorld> w;
  engine::GameObject* player = nullptr;
  int drawCalls = 0;
};

TEST_F(GameplayPictures, LevelOneAtItsStartIsDarkWithTheFlashlightAsTheMainLight) {
  Start(2);
  const auto img = Draw("level1-start");
  ASSERT_EQ(img.width, kW);
  const float whole = MeanLuma(img, kW / 2, kH / 2, kH / 2 - 1);
  EXPECT_GT(whole, 2.f) << "not blank";
  EXPECT_LT(whole, 80.f) << "a dark house";
  // A lit area where the flashlight falls, far brighter than the dark quarter of the view
  // (patches of the 3D view only, clear of the on-screen controls).
  std::vector<float> patches;
  for (int y = 150; y < kH - 50; y += 20)
    for (int x = 12; x < kW - 12; x += 20)
      if (x < kW - 90 || y < 230) patches.push_back(MeanLuma(img, x, y, 8));  // not the hint button
  std::sort(patches.begin(), patches.end());
  const float darkQuarter = patches[patches.size() / 4], brightest = patches.back();
  EXPECT_GT(brightest, 30.f) << "a lit area";
  EXPECT_GT(brightest, 3.f * darkQuarter) << "brightest " << brightest << " dark quarter " << darkQuarter;
  // The objective is written across the top: bright text pixels on the dark strip.
  EXPECT_GT(FractionDiffering(img, kW / 4, kH - 40, 3 * kW / 4, kH - 5, {0, 0, 0}, 100), 0.01f) << "the quest line";
  EXPECT_LT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 2), 0.999f) << "not uniform";
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

TEST_F(GameplayPictures, TheClownInTheLightReadsAsAClownAtFiveMetres) {
  Start(0);  // he never chases at the baby difficulty: he stays put for the picture
  auto* clown = w->world.FindObjectOfType<vesk::KillerClown>();
  ASSERT_NE(clown, nullptr);
  // The clown in the ground corridor, facing the player 5 m to the west.
  engine::GameObject& body = clown->gameObject();
  body.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
  body.transform().SetPosition({10, 0, 7});
  body.transform().SetRotation(engine::Rotations::Euler(0, 270, 0));
  player->transform().SetPosition({5, 0.05f, 7});
  player->GetComponent<fpkit::FirstPersonController>()->SetLook(90, 0);
  w->Step(3);
  const auto img = Draw("clown-5m");
  const glm::vec2 face = OnScreen({10, 1.82f, 7});
  ASSERT_GT(face.x, 0);
  ASSERT_LT(face.x, kW);
  // The lit face is pale against the dark picture; red (nose, hair, mouth) shows around it.
  const int fx = static_cast<int>(face.x), fy = static_cast<int>(face.y);
  const float faceLuma = MeanLuma(img, fx, fy, 4);
  EXPECT_GT(faceLuma, 90.f) << "a pale face";
  EXPECT_GT(faceLuma, MeanLuma(img, kW / 2, kH / 2, kH / 2 - 1) + 40) << "in the dark";
  int red = 0;
  for (int y = fy - 30; y < fy + 30; ++y)
    for (int x = fx - 30; x < fx + 30; ++x) {
      const glm::vec3 p = testing_support::PixelAt(img, x, y);
      if (p.r > 60 && p.r > 2.f * p.g && p.r > 2.f * p.b) ++red;
    }
  EXPECT_GT(red, 12) << "red nose, hair and grin";
  EXPECT_LE(drawCalls, 400) << "draw calls " << drawCalls;
  EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
}

// The puzzle props the levels place, seen as a player sees them from a step away: each sits at
// its own size in the flashlight (a small thing in view in a dark room), not as a
// block that fills the view.
TEST_F(GameplayPictures, PuzzlePropsSitAtTheirSizeInTheLight) {
  struct Case {
    int level;
    const char* prop;
    glm::vec3 stand;  // feet
    float yaw;        // degrees about +y, 0 looking along +z
  };
  const Case cases[] = {
      {1, "KeypadLanding/Model", {32.6f, 3.05f, 5.0f}, 90},
      {3, "OfficerStorage/Body", {22.f, 0.05f, 5.3f}, 180},
      {4, "RitualCandle", {4.8f, 0.05f, 2.95f}, 90},
      {5, "HearthCandles/Candle1", {9.5f, 0.05f, 1.4f}, 180},
      {7, "DrawerBoilerRoom/Box", {23.4f, 0.05f, 12.6f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    Start(0, c.level);
    char root[16];
    std::snprintf(root, sizeof root, "/Level%02d/", c.level);
    engine::GameObject* prop = w->Find(root + std::string(c.prop));
    ASSERT_NE(prop, nullptr);
    player->transform().SetPosition(c.stand);
    const glm::vec3 eye = c.stand + glm::vec3(0, 1.6f, 0);
    const glm::vec3 to = prop->transform().position() - eye;
    const float pitch = -glm::degrees(std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)));
    player->GetComponent<fpkit::FirstPersonController>()->SetLook(c.yaw, pitch);
    w->Step(3);
    const std::string name = std::string("level") + std::to_string(c.level) + "-" + prop->name();
    const auto img = Draw(name);
    const glm::vec2 at = OnScreen(prop->transform().position());
    EXPECT_NEAR(at.x, kW / 2, kW / 4) << "in view";
    EXPECT_NEAR(at.y, kH / 2, kH / 4) << "in view";
    // Lit where it stands, and most of the view is the dark room, not the prop.
    EXPECT_GT(MeanLuma(img, static_cast<int>(at.x), static_cast<int>(at.y), 6), 5.f) << "lit";
    EXPECT_LT(FractionDiffering(img, 0, 0, kW, kH, {0, 0, 0}, 150), 0.5f) << "not a block filling the view";
    EXPECT_TRUE(w->Errors().empty()) << First(w->Errors());
    w.reset();
  }
}

}  // namespace
}  // namespace content_test
