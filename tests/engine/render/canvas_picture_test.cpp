// A canvas drawn offscreen over nothing (black): widgets, images filled part-way, text in four
// alignments. Checked by where lit pixels fall, never by exact pixels.
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "offscreen_window.h"
#include "support/picture.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::FractionDiffering;

constexpr int kW = 640, kH = 360;
const glm::vec3 kBlack{0, 0, 0};

struct Box {
  int x, y, w, h;
};

// Each test gets its own window, world and root canvas. The window comes first because the
// renderer a test adds later draws into its context. If it fails to open, the ASSERT ends SetUp,
// the test body is skipped, and TearDown still runs on pointers that may be null, which reset()
// accepts.
class CanvasPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    window_ = testing_support::OpenOffscreen(kW, kH);
    ASSERT_TRUE(window_);
    world_ = std::make_unique<testing_support::TestWorld>(0.02);
    engine::UiSystem::Install(world_->world());
    canvasObject_ = &testing_support::MakeUiObject(world_->world(), "Canvas", nullptr);
    canvasObject_->AddComponent<engine::Canvas>();
  }
  // The world goes before the window: it holds the renderer, whose GL objects need the context to
  // be alive when they are released. The members are declared in the order that gives the same
  // result.
  void TearDown() override {
    world_.reset();
    window_.reset();
    engine::Screen::ResetState();
  }

  // The box is in pixels from the parent's lower left corner, y up; without a parent that is the
  // canvas, which fills the screen. The world owns the object, so the reference is good while the
  // world stands.
  engine::GameObject& Place(const std::string& name, Box b, engine::GameObject* parent = nullptr) {
    auto& o = testing_support::MakeUiObject(world_->world(), name, parent ? parent : canvasObject_);
    testing_support::PlaceAtPixels(o, {b.x, b.y}, {b.w, b.h});
    return o;
  }

  // Called once in a test, after its objects are in place: it adds the renderer, runs two frames,
  // and reads the picture back. The copy on disk is for a person to look at; the checks use the
  // returned image.
  engine::gpu::Image Draw(const std::string& picture) {
    auto& renderer = world_->world().AddSystem<engine::Renderer>();
    renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
    world_->Step(2);
    auto img = renderer.ReadScreen();
    testing_support::KeepPicture(img, picture);
    return img;
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<testing_support::TestWorld> world_;
  engine::GameObject* canvasObject_ = nullptr;
};

// The share of the box's pixels that aren't black, from 0 to 1. This works as a measure of drawing
// because nothing else lies behind the canvas.
float Covered(const engine::gpu::Image& img, Box b) {
  return FractionDiffering(img, b.x, b.y, b.x + b.w, b.y + b.h, kBlack);
}

TEST_F(CanvasPicture, FilledImagesCoverTheirShareOfTheRectangle) {
  struct Case {
    engine::FillMethod method;
    int origin;
    float amount;
    Box box;
    Box coveredPart;  // where the fill must be
    Box emptyPart;    // where it must not
  };
  // The inner boxes stay two pixels off every edge, so blended edge pixels don't count. In the
  // first row half of 200 is 100, so the fill ends at x = 120: covered is 22 to 118, empty is 122
  // to 218. In the second, origin 1 fills from the right: a quarter is 50 pixels, from 170 to 220.
  // The vertical fill rises from the bottom, and half a turn of the radial one covers the left
  // side.
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0, 0.5f, {20, 20, 200, 60}, {22, 22, 96, 56}, {122, 22, 96, 56}},
      {engine::FillMethod::Horizontal, 1, 0.25f, {20, 100, 200, 60}, {172, 102, 46, 56}, {22, 102, 146, 56}},
      {engine::FillMethod::Vertical, 0, 0.5f, {260, 20, 60, 200}, {262, 22, 56, 96}, {262, 122, 56, 96}},
      {engine::FillMethod::Radial360, 0, 0.5f, {360, 20, 120, 120}, {362, 22, 56, 116}, {422, 22, 56, 116}},
  };
  std::vector<const Case*> order;
  for (const Case& c : cases) {
    auto& img = Place("Fill", c.box).AddComponent<engine::Image>();
    img.SetType(engine::ImageType::Filled);
    img.SetFillMethod(c.method);
    img.SetFillOrigin(c.origin);
    img.SetFillAmount(c.amount);
  }
  const auto pic = Draw("canvas-fills");
  for (const Case& c : cases) {
    SCOPED_TRACE("fill at " + std::to_string(c.box.x) + "," + std::to_string(c.box.y));
    // The total share alone would pass with the wrong side filled; the two checks after it pin
    // down where the fill lies.
    EXPECT_NEAR(Covered(pic, c.box), c.amount, 0.04f);
    EXPECT_GT(Covered(pic, c.coveredPart), 0.97f);
    EXPECT_LT(Covered(pic, c.emptyPart), 0.03f);
  }
  EXPECT_LT(FractionDiffering(pic, 500, 200, kW, kH, kBlack), 0.001f) << "nothing drawn outside the images";
}

TEST_F(CanvasPicture, TextStaysInsideItsRectangleAtItsAlignment) {
  struct Case {
    engine::TextAnchor anchor;
    Box box;
    // The quarter of the box that holds the text's centre: -1 low, 0 middle, +1 high.
    int horizontal, vertical;
  };
  const Case cases[] = {
      {engine::TextAnchor::UpperLeft, {10, 190, 300, 160}, -1, +1},
      {engine::TextAnchor::UpperRight, {330, 190, 300, 160}, +1, +1},
      {engine::TextAnchor::LowerLeft, {10, 10, 300, 160}, -1, -1},
      {engine::TextAnchor::MiddleCenter, {330, 10, 300, 160}, 0, 0},
  };
  for (const Case& c : cases) {
    auto& t = Place("Label", c.box).AddComponent<engine::Text>();
    t.SetText("Vesk 42");
    t.SetFontSize(28);
    t.SetAlignment(c.anchor);
    t.SetColor(engine::Color::white);
  }
  const auto pic = Draw("canvas-text");
  for (const Case& c : cases) {
    SCOPED_TRACE("text box at " + std::to_string(c.box.x) + "," + std::to_string(c.box.y));
    // Lit pixels: their bounding box and count.
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1, lit = 0;
    for (int y = c.box.y; y < c.box.y + c.box.h; ++y)
      for (int x = c.box.x; x < c.box.x + c.box.w; ++x)
        if (testing_support::PixelAt(pic, x, y).g > 100) {
          ++lit;
          // The bounds start inside out, so the first lit pixel sets all four. The threshold of
          // 100 leaves out faint edge pixels of the letters.
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GT(lit, 150) << "text drawn";
    // The middle of the lit pixels as a fraction of the box. Were columns 14 to 110 lit in the box
    // at x = 10, this would be (62 - 10) / 300 = 0.17, which is below 0.35 and so counts as left,
    // -1. Rows count upwards, so a high fraction in cy means the top.
    const float cx = (static_cast<float>(x0 + x1) / 2 - static_cast<float>(c.box.x)) / static_cast<float>(c.box.w);
    const float cy = (static_cast<float>(y0 + y1) / 2 - static_cast<float>(c.box.y)) / static_cast<float>(c.box.h);
    const auto third = [](float f) { return f < 0.35f ? -1 : f > 0.65f ? 1 : 0; };
    EXPECT_EQ(third(cx), c.horizontal) << cx;
    EXPECT_EQ(third(cy), c.vertical) << cy;
  }
  // Nothing lit in the gaps between the rectangles.
  EXPECT_LT(FractionDiffering(pic, 0, 172, kW, 188, kBlack), 0.001f);
  EXPECT_LT(FractionDiffering(pic, 312, 0, 328, kH, kBlack), 0.001f);
}

// Too much text for its rectangle at 40 px: as written it runs out of the rectangle; with best
// fit (set by field name, as a scene does) it shrinks until it all fits inside.
TEST_F(CanvasPicture, BestFitShrinksTextIntoItsRectangle) {
  const Box plain{20, 150, 280, 60}, fitted{340, 150, 280, 60};
  const std::string words = "The house remembers every footstep you take tonight";
  // Both boxes have the same size, words and font size, so best fit is the one difference between
  // them.
  for (const bool fit : {false, true}) {
    auto& t = Place(fit ? "Fitted" : "Plain", fit ? fitted : plain).AddComponent<engine::Text>();
    t.SetText(words);
    t.SetFontSize(40);
    t.SetColor(engine::Color::white);
    if (!fit) continue;
    const auto& type = engine::Text::StaticType();
    auto* self = static_cast<engine::Object*>(&t);
    ASSERT_TRUE(type.FindField("resizeTextForBestFit")->SetValue(self, engine::Value(true)));
    ASSERT_TRUE(type.FindField("resizeTextMinSize")->SetValue(self, engine::Value(6)));
    ASSERT_TRUE(type.FindField("resizeTextMaxSize")->SetValue(self, engine::Value(40)));
  }
  const auto pic = Draw("canvas-best-fit");
  // Lit pixels in the box and in its column outside the box.
  const auto litIn = [&](Box b, bool inside) {
    int n = 0;
    // Walks the full height of the picture but just the box's own columns. Those of the two boxes
    // don't overlap (20 to 300 and 340 to 620), so text spilling above or below one box isn't
    // counted for the other.
    for (int y = 0; y < kH; ++y)
      for (int x = b.x; x < b.x + b.w; ++x)
        if ((y >= b.y && y < b.y + b.h) == inside && testing_support::PixelAt(pic, x, y).g > 100) ++n;
    return n;
  };
  EXPECT_GT(litIn(plain, false), 200) << "as written, the text runs out of its rectangle";
  EXPECT_GT(litIn(fitted, true), 300) << "fitted text is drawn";
  EXPECT_EQ(litIn(fitted, false), 0) << "and stays inside";
}

TEST_F(CanvasPicture, AButtonWithALabelAndASlicedPanelDrawInOrder) {
  auto& panel = Place("Panel", {40, 40, 560, 280});
  auto& bg = panel.AddComponent<engine::Image>();
  bg.SetColor({0.2f, 0.2f, 0.25f, 1});
  bg.SetType(engine::ImageType::Sliced);
  auto& buttonObject = Place("Button", {180, 100, 200, 60}, &panel);  // 220, 140 on the screen
  buttonObject.AddComponent<engine::Image>().SetColor({0.9f, 0.1f, 0.1f, 1});
  buttonObject.AddComponent<engine::Button>();
  auto& label = Place("Label", {0, 0, 200, 60}, &buttonObject).AddComponent<engine::Text>();
  label.SetText("Play");
  label.SetFontSize(30);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  label.SetColor(engine::Color::white);
  const auto pic = Draw("canvas-button");
  // (60, 60) is inside the panel but left of and below the button, which starts at (220, 140).
  // Blue must read about 0.25 * 255 = 64.
  const glm::vec3 panelColour = testing_support::PixelAt(pic, 60, 60);
  EXPECT_NEAR(panelColour.b, 0.25f * 255, 3) << "panel drawn with its colour";
  // Five pixels in from the button's corner, clear of the centred label.
  EXPECT_GT(testing_support::PixelAt(pic, 225, 145).r, 200) << "button over the panel";
  int white = 0;
  for (int y = 140; y < 200; ++y)
    for (int x = 220; x < 420; ++x)
      if (glm::all(glm::greaterThan(testing_support::PixelAt(pic, x, y), glm::vec3(200)))) ++white;
  EXPECT_GT(white, 100) << "the label over the button";
}

// The overlay's triangles are kept while nothing in the canvas changes, and rebuilt when
// anything does: what changed must show in the very next frame.
TEST_F(CanvasPicture, AnUnchangedCanvasIsReusedAndAChangeShowsNextFrame) {
  auto& panel = Place("Panel", {40, 40, 200, 100});
  auto& image = panel.AddComponent<engine::Image>();
  image.SetColor({1, 0, 0, 1});
  auto& label = Place("Label", {300, 40, 300, 100}).AddComponent<engine::Text>();
  label.SetText("I");
  label.SetFontSize(40);
  label.SetColor(engine::Color::white);
  // The renderer is added by hand, as Draw() runs two frames and this test must look at the
  // counters after every single one.
  auto& renderer = world_->world().AddSystem<engine::Renderer>();
  renderer.SetSurfaceSize(window_->drawableWidth(), window_->drawableHeight());
  world_->Step(1);
  EXPECT_EQ(renderer.stats().uiCanvasesBuilt, 1);
  const Box first{40, 40, 200, 100}, moved{40, 200, 200, 100}, text{300, 40, 300, 100};
  const auto red = [](glm::vec3 c) { return c.r > 200 && c.g < 40; };
  const auto green = [](glm::vec3 c) { return c.g > 200 && c.r < 40; };
  const auto centre = [](const engine::gpu::Image& img, Box b) {
    return testing_support::PixelAt(img, b.x + b.w / 2, b.y + b.h / 2);
  };
  float textBefore = Covered(renderer.ReadScreen(), text);
  struct Step {
    const char* what;
    std::function<void()> change;
    // Canvases built in that one frame, not a running total: the first frame gives 1 and an idle
    // one after it must give 0.
    int built;
    std::function<void(const engine::gpu::Image&)> check;
  };
  // The order matters, since each step starts from what the one before left: "nothing again"
  // expects the green set by "colour", and "hide" looks where "move" put the panel. The old and
  // new places don't overlap (rows 40 to 140 and 200 to 300), so a stale copy would show.
  const Step steps[] = {
      {"nothing", [] {}, 0, [&](const engine::gpu::Image& img) { EXPECT_TRUE(red(centre(img, first))); }},
      {"colour", [&] { image.SetColor({0, 1, 0, 1}); }, 1,
       [&](const engine::gpu::Image& img) { EXPECT_TRUE(green(centre(img, first))); }},
      {"nothing again", [] {}, 0, [&](const engine::gpu::Image& img) { EXPECT_TRUE(green(centre(img, first))); }},
      {"move", [&] { testing_support::PlaceAtPixels(panel, {40, 200}, {200, 100}); }, 1,
       [&](const engine::gpu::Image& img) {
         EXPECT_LT(Covered(img, first), 0.02f) << "nothing left where it was";
         EXPECT_TRUE(green(centre(img, moved)));
       }},
      {"text", [&] { label.SetText("IIIIIIII"); }, 1,
       [&](const engine::gpu::Image& img) { EXPECT_GT(Covered(img, text), textBefore * 3) << "more letters lit"; }},
      {"hide", [&] { panel.SetActive(false); }, 1,
       [&](const engine::gpu::Image& img) { EXPECT_LT(Covered(img, moved), 0.02f); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    // Exactly one frame between the change and the checks; a second would hide a change that shows
    // up late.
    world_->Step(1);
    EXPECT_EQ(renderer.stats().uiCanvasesBuilt, s.built);
    s.check(renderer.ReadScreen());
  }
}

}  // namespace
