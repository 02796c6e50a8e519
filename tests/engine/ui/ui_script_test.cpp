/*
 * Clicks and drags widgets by object path and checks both the effect and the reason given for a
 * refusal. A click that passes its checks only queues pointer events; the next w.Step() delivers
 * them to the widget. A refused click queues nothing and returns a failure code with a message
 * naming the path.
 */
#include "ui_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_script.h"

using engine::ClickFailure;
using ui_testing::UiFixture;

namespace {

struct UiScriptTest : UiFixture {
  engine::UiScript script{w.world()};
};

TEST_F(UiScriptTest, ClickByPathGoesThroughTheEventSystem) {
  auto& panel = MakeFullPanel("Panel", canvasObject);
  int clicks = 0;
  MakeWidget<engine::Button>("Play", {100, 100}, {120, 40}, &panel).onClick.AddListener([&] { ++clicks; });

  const engine::ClickResult r = script.Click("/Canvas/Panel/Play");
  ASSERT_TRUE(r) << r.message;
  // The click aims at the widget's centre: (100, 100) plus half of 120x40.
  EXPECT_EQ(r.point, glm::vec2(160, 120));
  EXPECT_EQ(clicks, 0) << "queued like a real finger";
  w.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine::Input::State().pointerEvents().size(), 2u) << "a press and a release";
}

TEST_F(UiScriptTest, ClickByPathReportsWhyItCannotClick) {
  auto& panel = MakeFullPanel("Panel", canvasObject);
  int clicks = 0;
  auto& play = MakeWidget<engine::Button>("Play", {100, 100}, {120, 40}, &panel);
  play.onClick.AddListener([&] { ++clicks; });
  auto& locked = MakeWidget<engine::Button>("Locked", {300, 100}, {120, 40}, &panel);
  locked.SetInteractable(false);
  auto& hidden = MakeWidget<engine::Button>("Hidden", {500, 100}, {50, 50}, &panel);
  hidden.gameObject().SetActive(false);
  // Covers x from 150 to 190 and y from 90 to 130, which includes Play's centre at (160, 120). As
  // a later sibling it lies on top.
  MakeWidget<engine::Button>("Popup", {150, 90}, {40, 40}, &panel);  // over Play's centre
  MakeObject("Bare", &panel);                                         // no raycast target
  w->CreateGameObject("World");                                       // no rectangle

  struct Case {
    const char* path;
    ClickFailure failure;
    const char* mentions;
  };
  // The refusal for Play must name the object in the way, not just say that it is covered.
  const Case cases[] = {
      {"/Canvas/Panel/Nope", ClickFailure::Missing, "no such object"},
      {"/Canvas/Panel/Hidden", ClickFailure::Inactive, "inactive"},
      {"/Canvas/Panel/Play", ClickFailure::Covered, "/Canvas/Panel/Popup"},
      {"/Canvas/Panel/Locked", ClickFailure::NotInteractable, "not interactable"},
      {"/Canvas/Panel/Bare", ClickFailure::NotHit, "nothing to hit"},
      {"/World", ClickFailure::NotOnScreen, "screen-space"},
  };
  for (const Case& c : cases) {
    const engine::ClickResult r = script.Click(c.path);
    EXPECT_FALSE(r) << c.path;
    EXPECT_EQ(r.failure, c.failure) << c.path;
    EXPECT_NE(r.message.find(c.path), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
  }
  // Gives any event queued by mistake the chance to arrive before the counts are checked.
  w.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(engine::Input::State().pointerEvents().empty()) << "failed clicks queue nothing";
}

TEST_F(UiScriptTest, DragByPathMovesASlider) {
  auto& slider = MakeWidget<engine::Slider>("Volume", {100, 100}, {200, 20});
  // The slider spans x from 100 to 300, so the drag ends at its right edge, which is the default
  // maximum of 1.
  ASSERT_TRUE(script.Drag("/Canvas/Volume", {300, 110}));
  w.Step();
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
}

// Does not use the fixture, because that installs the UI system. The types are therefore
// registered here, and the canvas gets its RectTransform by hand. The path does exist, so the
// failure can only be about the absent event system.
TEST(UiScriptWithoutSystems, SaysSo) {
  testing_support::TestWorld w;
  engine::RegisterUiTypes();
  auto& o = w->CreateGameObject("Canvas", nullptr, std::make_unique<engine::RectTransform>());
  o.AddComponent<engine::Canvas>();
  engine::UiScript script(w.world());
  EXPECT_EQ(script.Click("/Canvas").failure, ClickFailure::NoEventSystem);
}

}  // namespace
