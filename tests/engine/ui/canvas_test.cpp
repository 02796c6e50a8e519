/*
 * Checks how a canvas fits itself to the screen, how rectangles on it map to pixels, and how it
 * lists its graphics for drawing and for pointer hits. The fixture supplies the world `w`, a
 * canvas on an 800x600 screen and the `ui` system that orders the canvases. Canvas fitting happens
 * in w.Step(), so tests that change the screen, the scale or a parent's pose step once before they
 * read the result. World corners of an overlay canvas are screen pixels, while rect sizes are in
 * the canvas's own units, which the scale factor multiplies.
 */
#include "ui_fixture.h"

#include "engine/math/rotations.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

#include <cmath>
#include <functional>

using ui_testing::Near;
using ui_testing::UiFixture;

namespace {

using CanvasTest = UiFixture;

// The scale is widthRatio^(1 - match) * heightRatio^match, so a match of 0.5 gives the geometric
// mean. For 1280x720 that is sqrt(1.6 * 1.2), about 1.386, where a plain average would give 1.4.
// For 400x600 the ratios 0.5 and 1 give about 0.707 instead of 0.75.
TEST_F(CanvasTest, ScaleBlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  // Reference 800x600. 1600x1200 doubles both ratios; 1280x720 is 1.6 wide and 1.2 high.
  const Case cases[] = {
      {{1600, 1200}, 0.f, 2.f},
      {{1600, 1200}, 1.f, 2.f},
      {{1280, 720}, 0.f, 1.6f},
      {{1280, 720}, 1.f, 1.2f},
      {{1280, 720}, .5f, std::sqrt(1.6f * 1.2f)},
      {{400, 600}, .5f, std::sqrt(.5f)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::Canvas::ScaleFor(c.screen, {800, 600}, c.match), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  // A width of zero gives a ratio of zero, which has no finite logarithm, so the function answers
  // with a neutral scale of 1.
  EXPECT_EQ(engine::Canvas::ScaleFor({0, 600}, {800, 600}, 0.f), 1.f) << "degenerate sizes";
}

TEST_F(CanvasTest, OverlayCanvasFollowsTheScreenAtTwoSizes) {
  canvas->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({800, 600});
  // A match of 1 uses the height alone: 1200/600 is 2 and 720/600 is 1.2. The width of the canvas
  // then varies, and 1280 pixels become about 1067 units.
  canvas->SetMatchWidthOrHeight(1.f);
  auto& corner = RectOf(MakeObject("TopRight", canvasObject));
  // Both anchors and the pivot sit at the top-right, so the rectangle has a fixed size and grows
  // only to the left and down from that corner.
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({100, 50});

  struct Size {
    int width, height;
    float scale;
  };
  for (const Size s : {Size{1600, 1200, 2.f}, Size{1280, 720, 1.2f}}) {
    ASSERT_TRUE(engine::Screen::SetResolution(s.width, s.height));
    w.Step();  // the layout phase fits the canvas
    const auto& rt = RectOf(*canvasObject);
    EXPECT_NEAR(canvas->appliedScale(), s.scale, 1e-5f) << s.width;
    EXPECT_TRUE(Near(rt.rect().size(), glm::vec2(s.width, s.height) / s.scale)) << s.width;
    EXPECT_TRUE(Near(glm::vec2(rt.GetWorldCorners()[2]), glm::vec2(s.width, s.height))) << "canvas covers the screen";
    // Corner 0 is the bottom-left and corner 2 the top-right. At 1280x720 the 100x50 rectangle
    // covers 120x60 pixels, so corner 0 lies at (1160, 660).
    const auto& c = corner.GetWorldCorners();
    EXPECT_TRUE(Near(glm::vec2(c[2]), glm::vec2(s.width, s.height))) << "pinned to the screen's top-right";
    EXPECT_TRUE(Near(glm::vec2(c[0]), glm::vec2(s.width - 100 * s.scale, s.height - 50 * s.scale)))
        << "reference pixels scale with the screen";
  }
}

// A panel that hangs under an object of the world (a keypad's panel under the keypad) still
// covers the screen, upright and unmirrored, wherever that object stands, turns or is scaled,
// and follows it when it moves later.
TEST_F(CanvasTest, AnOverlayCanvasUnderAnObjectOfTheWorldStaysOnTheScreen) {
  engine::GameObject& holder = w.world().CreateGameObject("Keypad");
  // This canvas keeps its default scale settings, which map one unit to one pixel here. The key
  // placed at (100, 50) with size 80x60 must therefore end at (180, 110).
  auto& panelCanvas = MakeObject("PanelCanvas", &holder).AddComponent<engine::Canvas>();
  engine::GameObject& key = MakeObject("Key", &panelCanvas.gameObject());
  Place(key, {100, 50}, {80, 60});
  struct Pose {
    const char* what;
    glm::vec3 position;
    glm::vec3 euler;  // degrees
    glm::vec3 scale;
  };
  // If the canvas inherited the holder's pose, a half turn about y would swap its left and right
  // corners, and the uneven scale would stretch the key. Comparing corner 0 and corner 2
  // separately catches both.
  const Pose poses[] = {
      {"at the origin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"moved along a wall", {4, 0, 6.15f}, {0, 0, 0}, {1, 1, 1}},
      {"facing the other way", {4, 0, 6.15f}, {0, 180, 0}, {1, 1, 1}},
      {"turned on a side wall", {-3, 1, 2}, {0, 90, 0}, {1, 1, 1}},
      {"tilted and scaled", {1, 2, 3}, {20, 45, 10}, {0.5f, 0.5f, 0.5f}},
      {"stretched", {1, 2, 3}, {0, 0, 0}, {0.5f, 2, 1}},
  };
  // The same holder goes from pose to pose without a reset, so each step has to refit a canvas
  // that was laid out for the pose before.
  for (const Pose& p : poses) {
    SCOPED_TRACE(p.what);
    holder.transform().SetPosition(p.position);
    holder.transform().SetRotation(engine::Rotations::Euler(p.euler.x, p.euler.y, p.euler.z));
    holder.transform().SetLocalScale(p.scale);
    w.Step();
    const auto& c = RectOf(panelCanvas.gameObject()).GetWorldCorners();
    EXPECT_TRUE(Near(glm::vec2(c[0]), {0, 0}, 0.05f));
    EXPECT_TRUE(Near(glm::vec2(c[2]), {800, 600}, 0.05f)) << "the whole screen";
    const auto& k = RectOf(key).GetWorldCorners();
    EXPECT_TRUE(Near(glm::vec2(k[0]), {100, 50}, 0.05f)) << "the key where it was put";
    EXPECT_TRUE(Near(glm::vec2(k[2]), {180, 110}, 0.05f)) << "not mirrored or turned";
    EXPECT_NEAR(k[0].z, 0.f, 0.05f) << "in the screen's plane";
  }
}

TEST_F(CanvasTest, AMarkerPlacedInScreenPixelsLandsThereOnAScaledCanvas) {
  canvas->SetScaleFactor(2.f);
  // Applies the scale of 2 before the marker is placed, because converting pixels to canvas units
  // depends on it.
  w.Step();
  auto& marker = RectOf(MakeObject("Hint", canvasObject));
  marker.SetSizeDelta({16, 16});
  marker.SetScreenPosition({640, 90});
  EXPECT_TRUE(Near(marker.screenPosition(), {640, 90}));
  EXPECT_TRUE(Near(glm::vec2(marker.GetWorldCorners()[0]), {640 - 16, 90 - 16})) << "16 reference units are 32 pixels";
  // The local position counts from the canvas centre, pixel (400, 300), in units of two pixels,
  // which gives (120, -105).
  EXPECT_TRUE(Near(glm::vec2(marker.localPosition()), {(640 - 400) / 2.f, (90 - 300) / 2.f}));
}

TEST_F(CanvasTest, ConstantPixelSizeAndRefusedSettings) {
  canvas->SetScaleFactor(2.f);
  w.Step();
  EXPECT_TRUE(Near(RectOf(*canvasObject).rect().size(), {400, 300}));
  // Both setters refuse a value that is not positive: the old setting stays and an error is
  // logged, hence the count of two.
  canvas->SetScaleFactor(0.f);
  canvas->SetReferenceResolution({0, 10});
  EXPECT_EQ(canvas->scaleFactor(), 2.f);
  EXPECT_EQ(canvas->referenceResolution(), glm::vec2(800, 600));
  EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 2);
  // An out-of-range match is clamped to 1 instead of keeping the old value.
  canvas->SetMatchWidthOrHeight(3.f);
  EXPECT_EQ(canvas->matchWidthOrHeight(), 1.f);
}

// Drawing order is depth first: a parent comes before its children, and a whole subtree before the
// next sibling. Label therefore precedes Front, and the inactive object is left out.
TEST_F(CanvasTest, GraphicsAreCollectedInDrawingOrder) {
  auto& back = MakeObject("Back", canvasObject);
  back.AddComponent<engine::Image>().SetColor(engine::Color::red);
  auto& label = MakeObject("Label", &back);
  label.AddComponent<engine::Text>().SetText("Play");
  auto& front = MakeObject("Front", canvasObject);
  front.AddComponent<engine::Image>();
  auto& hidden = MakeObject("Hidden", canvasObject);
  hidden.AddComponent<engine::Image>();
  hidden.SetActive(false);

  std::vector<engine::Graphic*> drawn;
  canvas->CollectGraphics(drawn);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0]->gameObject().name(), "Back");
  EXPECT_EQ(drawn[1]->gameObject().name(), "Label");
  EXPECT_EQ(drawn[2]->gameObject().name(), "Front");
  EXPECT_EQ(drawn[0]->color(), engine::Color::red);
  EXPECT_EQ(drawn[1]->canvas(), canvas);
}

// The kept lists (what pointers test) always equal a fresh walk, whatever changed in between.
TEST_F(CanvasTest, TheKeptListsFollowEveryChange) {
  auto& a = MakeObject("A", canvasObject);
  auto& aImage = a.AddComponent<engine::Image>();
  auto& aText = a.AddComponent<engine::Text>();  // second graphic on A: takes over when the image goes
  auto& b = MakeObject("B", canvasObject);
  auto& bImage = b.AddComponent<engine::Image>();
  auto& c = MakeObject("C", &b);
  c.AddComponent<engine::Image>();
  auto& outside = MakeObject("Outside", nullptr);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes add up and are not undone between cases, so their order matters. Destroying A has
  // to stay last, because earlier lambdas hold references to its components.
  const Case cases[] = {
      {"nothing", [] {}},
      {"an image disabled: the text takes over", [&] { aImage.SetEnabled(false); }},
      {"the text not a target", [&] { aText.SetRaycastTarget(false); }},
      {"the image back", [&] { aImage.SetEnabled(true); }},
      {"B's image not a target", [&] { bImage.SetRaycastTarget(false); }},
      {"B deactivated with its child", [&] { b.SetActive(false); }},
      {"B back", [&] { b.SetActive(true); }},
      {"B's image a target again", [&] { bImage.SetRaycastTarget(true); }},
      {"C moved out of the canvas", [&] { c.SetParent(&outside); }},
      {"C moved back, first", [&] { c.SetParent(canvasObject); c.transform().SetSiblingIndex(0); }},
      {"A destroyed", [&] { engine::Destroy(a); w.Step(); }},
  };
  for (const Case& k : cases) {
    // Apart from the destroy case no frame runs between the change and the checks, so the kept
    // lists have to be right at the next read.
    k.change();
    std::vector<engine::Graphic*> fresh;
    canvas->CollectGraphics(fresh);
    std::vector<engine::Graphic*> targets;
    // Filtering the fresh walk keeps its drawing order. A graphic that is no raycast target is
    // still drawn, so it stays in `fresh` and is missing only from `targets`.
    for (engine::Graphic* g : fresh)
      if (g->raycastTarget()) targets.push_back(g);
    EXPECT_EQ(canvas->graphics(), fresh) << k.what;
    EXPECT_EQ(canvas->raycastTargets(), targets) << k.what;
    // Stops the test on a length mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(canvas->raycastTargetRects().size(), targets.size()) << k.what;
    for (std::size_t i = 0; i < targets.size(); ++i)
      EXPECT_EQ(canvas->raycastTargetRects()[i], targets[i]->rect()) << k.what;
  }
}

// The overlay is created before the other new canvas but comes last, so the sorting order decides
// and not the order of creation. Deactivating a canvas's object takes the canvas off the list.
TEST_F(CanvasTest, CanvasesAreOrderedBySortingOrder) {
  auto& overlay = MakeObject("Overlay", nullptr).AddComponent<engine::Canvas>();
  overlay.SetSortingOrder(5);
  auto& under = MakeObject("Under", nullptr).AddComponent<engine::Canvas>();
  under.SetSortingOrder(-1);
  const auto& order = ui->canvases();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &under);
  EXPECT_EQ(order[1], canvas);
  EXPECT_EQ(order[2], &overlay);
  overlay.gameObject().SetActive(false);
  EXPECT_EQ(ui->canvases().size(), 2u);
}

}  // namespace
