// Presses on canvases that stand in the world, through the camera that looks at them.
#include "ui_fixture.h"

#include "engine/math/rotations.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_script.h"

using ui_testing::UiFixture;

namespace {

struct WorldCanvasTest : UiFixture {
  // A camera at `at` looking along +Z.
  engine::Camera& MakeCamera(std::string name, glm::vec3 at, bool main) {
    auto& o = w.Make(std::move(name));
    o.transform().SetPosition(at);
    if (main) o.SetTag("MainCamera");
    return o.AddComponent<engine::Camera>();
  }
  // A 4 x 2 world-unit sign centred at `at`, facing the camera, with a button on each half.
  engine::Canvas& MakeSign(std::string name, glm::vec3 at, engine::Button*& left, engine::Button*& right) {
    auto& o = MakeObject(name, nullptr);
    auto& sign = o.AddComponent<engine::Canvas>();
    sign.SetRenderMode(engine::RenderMode::WorldSpace);
    auto& rt = RectOf(o);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({4.f, 2.f});
    o.transform().SetPosition(at);
    for (int side = 0; side < 2; ++side) {
      auto& half = MakeObject(name + (side ? ".Right" : ".Left"), &o);
      auto& hr = RectOf(half);
      hr.SetAnchorMin({side * 0.5f, 0.f});
      hr.SetAnchorMax({side * 0.5f + 0.5f, 1.f});
      hr.SetSizeDelta({0.f, 0.f});
      half.AddComponent<engine::Image>();
      (side ? right : left) = &half.AddComponent<engine::Button>();
    }
    return sign;
  }
  // Where a world point shows on the screen through `camera`, then a tap there.
  void TapOver(const engine::Camera& camera, glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    input.Tap({s.x, s.y});
    w.Step();
  }
};

TEST_F(WorldCanvasTest, APressReachesTheNearestWorldButtonUnderTheOverlay) {
  engine::Camera& cam = MakeCamera("Eye", {0, 0, -10}, true);
  engine::Button *nearLeft = nullptr, *nearRight = nullptr, *farLeft = nullptr, *farRight = nullptr;
  MakeSign("Near", {1, 0, 0}, nearLeft, nearRight);   // covers x in [-1, 3]
  MakeSign("Far", {-2, 0, 5}, farLeft, farRight);    // covers x in [-4, 0] behind it
  auto& overlay = MakeWidget<engine::Button>("Overlay", {0, 0}, {100, 100});
  std::vector<std::string> clicks;
  for (auto [b, name] : {std::pair{nearLeft, "near left"}, {nearRight, "near right"}, {farLeft, "far left"},
                         {farRight, "far right"}, {&overlay, "overlay"}})
    b->onClick.AddListener([&clicks, n = name] { clicks.push_back(n); });

  struct Case {
    glm::vec3 world;   // a point the tap shows over
    const char* hit;   // "" for nothing
  };
  const Case cases[] = {
      {{0.5f, 0.5f, 0}, "near left"},    // over both signs: the near one takes it
      {{2.5f, -0.5f, 0}, "near right"},
      {{-3.f, 0, 5}, "far left"},        // only the far sign is there
      {{-1.8f, 0, 5}, "far right"},
      {{3.5f, 0, 0}, ""},                // beside the near sign
      {{0, 1.5f, 0}, ""},                // above it
  };
  for (const Case& c : cases) {
    clicks.clear();
    TapOver(cam, c.world);
    EXPECT_EQ(clicks, c.hit[0] ? std::vector<std::string>{c.hit} : std::vector<std::string>{})
        << c.world.x << ", " << c.world.y << ", " << c.world.z;
  }
  // The overlay is on top of the world.
  const glm::vec3 s = cam.WorldToScreenPoint({0.5f, 0.5f, 0});
  Place(overlay.gameObject(), {s.x - 5.f, s.y - 5.f}, {10, 10});
  clicks.clear();
  TapOver(cam, {0.5f, 0.5f, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"overlay"});
}

TEST_F(WorldCanvasTest, TheCanvasCameraIsUsedBeforeTheMainOneAndNothingBehindItIsHit) {
  engine::Camera& main = MakeCamera("Main", {0, 0, -10}, true);
  engine::Camera& side = MakeCamera("Side", {20, 0, -10}, false);
  engine::Button *left = nullptr, *right = nullptr;
  engine::Canvas& sign = MakeSign("Sign", {20, 0, 0}, left, right);
  int leftClicks = 0;
  left->onClick.AddListener([&] { ++leftClicks; });
  // Through the main camera the sign is off to the side, out of view: no press reaches it.
  TapOver(main, {0, 0, 0});
  EXPECT_EQ(leftClicks, 0);
  sign.worldCamera = &side;
  TapOver(side, {19, 0, 0});
  EXPECT_EQ(leftClicks, 1);
  // A camera turned away sees nothing of it.
  side.transform().SetRotation(engine::Rotations::Euler({0, 180, 0}));
  for (glm::vec2 p : {glm::vec2(400, 300), glm::vec2(200, 300), glm::vec2(600, 300)}) {
    input.Tap(p);
    w.Step();
  }
  EXPECT_EQ(leftClicks, 1);
}

TEST_F(WorldCanvasTest, ScriptedClicksFindWorldButtonsThroughTheCamera) {
  MakeCamera("Eye", {0, 0, -10}, true);
  engine::Button *left = nullptr, *right = nullptr;
  MakeSign("Sign", {0, 0, 0}, left, right);
  int rightClicks = 0;
  right->onClick.AddListener([&] { ++rightClicks; });
  engine::UiScript script(w.world());
  const engine::ClickResult r = script.Click("/Sign/Sign.Right");
  ASSERT_TRUE(r) << r.message;
  w.Step();
  EXPECT_EQ(rightClicks, 1);
}

}  // namespace
