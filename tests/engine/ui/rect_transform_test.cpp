/*
 * Checks how anchors, pivot, size delta and anchored position become a local rectangle, a pivot
 * position in the parent, world corners and screen pixels. The fixture puts a 400x200 parent in
 * the middle of the canvas, and the tests hang their rectangles below it. Values are read straight
 * after a setter, with no step in between, so a change to a rectangle or to one of its ancestors
 * has to show at once.
 */
#include "ui_fixture.h"

#include <cmath>

using ui_testing::Near;
using ui_testing::UiFixture;

namespace {

struct RectTransformTest : UiFixture {
  // A 400x200 parent centred in the canvas: its rectangle is (-200, -100) to (200, 100) locally.
  RectTransformTest() {
    // The base constructor has already run here, so canvasObject is set.
    parentObject = &MakeObject("Parent", canvasObject);
    parent = &RectOf(*parentObject);
    parent->SetSizeDelta({400, 200});
  }
  engine::GameObject* parentObject;
  engine::RectTransform* parent;
};

TEST_F(RectTransformTest, RectangleFromAnchorsPivotAndSize) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    engine::Rect rect;      // local, pivot at the origin
    glm::vec2 localPivot;   // the pivot in the parent's space
  };
  // The size is the anchors' span times the parent's size, plus the size delta: with the 10 inset,
  // 1 * 400 - 20 = 380. The rectangle then starts at minus pivot times size, so the off-centre
  // pivot gives x = -.25 * 80 = -20 and y = -.75 * 40 = -30. The local pivot is the anchor point
  // plus the anchored position: top-right gives (200, 100) + (-5, -5) = (195, 95).
  const Case cases[] = {
      {"centred, fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -80}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {-100, -50, 100, 50}, {195, 95}},
      {"stretched, no inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
      {"stretched, 10 inset each side", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}, {0, 0}},
      {"stretched across the top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 30}, {0, 0}, {-200, -30, 400, 30}, {0, 100}},
      {"left half", {0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, -100, 200, 200}, {-200, 0}},
      {"off-centre pivot", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {80, 40}, {10, 0}, {-20, -30, 80, 40}, {10, 0}},
  };
  for (const Case& c : cases) {
    auto& rt = RectOf(MakeObject(c.what, parentObject));
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchored);
    // Compared exactly, which works because the fractions used are quarters and halves that a
    // float holds without rounding.
    EXPECT_EQ(rt.rect(), c.rect) << c.what << ": " << rt.rect().x << ", " << rt.rect().y << ", " << rt.rect().width
                                 << ", " << rt.rect().height;
    EXPECT_TRUE(Near(glm::vec2(rt.localPosition()), c.localPivot)) << c.what;
    EXPECT_TRUE(Near(rt.anchoredPosition(), c.anchored)) << c.what;
    // The canvas is centred on the 800x600 screen at scale 1, so world = parent local + (400, 300).
    const auto& corners = rt.GetWorldCorners();
    const glm::vec2 origin = c.localPivot + glm::vec2(400, 300);
    EXPECT_TRUE(Near(glm::vec2(corners[0]), origin + c.rect.min())) << c.what << " bottom-left";
    EXPECT_TRUE(Near(glm::vec2(corners[2]), origin + c.rect.max())) << c.what << " top-right";
    // Corner 1 is the top-left, so the order runs clockwise from the bottom-left.
    EXPECT_TRUE(Near(glm::vec2(corners[1]), origin + glm::vec2(c.rect.x, c.rect.y + c.rect.height))) << c.what;
  }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
  auto& corner = RectOf(MakeObject("Corner", parentObject));
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetSizeDelta({20, 20});
  corner.SetAnchoredPosition({-10, -10});
  auto& fill = RectOf(MakeObject("Fill", parentObject));
  fill.SetAnchorMin({0, 0});
  fill.SetAnchorMax({1, 1});
  fill.SetSizeDelta({0, 0});
  // Stretched across the width of Fill and 10 high, with its pivot on the bottom edge. It has no
  // direct tie to the parent that is resized below.
  auto& grandchild = RectOf(MakeObject("Inner", &fill.gameObject()));
  grandchild.SetAnchorMin({0, 0});
  grandchild.SetAnchorMax({1, 0});
  grandchild.SetPivot({.5f, 0});
  grandchild.SetSizeDelta({0, 10});

  parent->SetSizeDelta({600, 300});
  // The parent's top-right corner is now at (300, 150), and the anchored offset of (-10, -10)
  // still applies.
  EXPECT_TRUE(Near(glm::vec2(corner.localPosition()), {290, 140}));
  EXPECT_TRUE(Near(corner.anchoredPosition(), {-10, -10}));
  EXPECT_EQ(fill.rect(), (engine::Rect{-300, -150, 600, 300}));
  EXPECT_EQ(grandchild.rect().width, 600.f) << "a change two levels up reaches the grandchild";
  EXPECT_TRUE(Near(glm::vec2(grandchild.position()), {400, 150})) << "bottom edge of the resized parent";

  parent->SetPivot({0, 0});  // the rectangle moves; the pivot stays where it was
  EXPECT_EQ(parent->rect(), (engine::Rect{0, 0, 600, 300}));
  // The parent's pivot stays at world (400, 300), but its top-right corner is now (600, 300) away
  // from it. Less the offset of 10, that leaves (590, 290).
  EXPECT_TRUE(Near(glm::vec2(corner.position()), {400 + 590, 300 + 290}));
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
  auto& rt = RectOf(MakeObject("Panel", parentObject));
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  // Offsets run from the anchors to the rectangle's own corners, so a positive minimum and a
  // negative maximum both shrink it: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high.
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  EXPECT_EQ(rt.rect().size(), glm::vec2(360, 140));
  EXPECT_TRUE(Near(rt.offsetMin(), {10, 20}));
  EXPECT_TRUE(Near(rt.offsetMax(), {-30, -40}));
  // The 50 is the final width, not a size delta. With anchors spanning 400, the delta has to
  // become -350.
  rt.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 50);
  EXPECT_FLOAT_EQ(rt.rect().width, 50.f);
}

TEST_F(RectTransformTest, ScreenPlacementAndHitTestsInPixels) {
  auto& marker = RectOf(MakeObject("Marker", parentObject));
  marker.SetSizeDelta({20, 20});
  // The 20x20 marker now covers x from 113 to 133 and y from 446 to 466, with the minimum edges
  // inside and the maximum edges outside.
  marker.SetScreenPosition({123, 456});
  EXPECT_TRUE(Near(marker.screenPosition(), {123, 456}));
  EXPECT_TRUE(Near(marker.screenCenter(), {123, 456}));
  EXPECT_TRUE(marker.ContainsScreenPoint({114, 447}));
  EXPECT_FALSE(marker.ContainsScreenPoint({133, 456})) << "the maximum edge is outside";
  EXPECT_TRUE(marker.ContainsScreenPoint({113, 446}));

  // Turned by 45 degrees, its corners lie about 14.1 from the centre along the axes. A point 13
  // straight up is inside, while (9, 9) is in the bounding box but beyond the slanted side.
  marker.SetLocalEulerAngles({0, 0, 45});  // a diamond: its corners' bounding box is not the shape
  EXPECT_TRUE(marker.ContainsScreenPoint({123, 456 + 13}));
  EXPECT_FALSE(marker.ContainsScreenPoint({123 + 9, 456 + 9}));
  const auto local = marker.ScreenToLocal({123, 456 + 10});
  ASSERT_TRUE(local.has_value());
  // Undoing the 45 degree turn splits the 10 pixels evenly over both local axes: 10 / sqrt(2) =
  // sqrt(50), about 7.07.
  EXPECT_TRUE(Near(*local, {std::sqrt(50.f), std::sqrt(50.f)}));

  // The rectangle's plane now lies along the view direction, so a screen point has no single local
  // point and the result is empty.
  marker.SetLocalEulerAngles({0, 90, 0});  // edge-on to the screen
  EXPECT_FALSE(marker.ScreenToLocal({123, 456}).has_value());
  EXPECT_FALSE(marker.ContainsScreenPoint({123, 456}));
}

TEST_F(RectTransformTest, MovingAnAncestorMovesTheCachedCorners) {
  auto& child = RectOf(MakeObject("Child", parentObject));
  child.SetSizeDelta({10, 10});
  // This read fills the cache that the parent's changes below must invalidate.
  EXPECT_TRUE(Near(glm::vec2(child.GetWorldCorners()[0]), {395, 295}));
  parent->SetAnchoredPosition({100, 0});
  EXPECT_TRUE(Near(glm::vec2(child.GetWorldCorners()[0]), {495, 295}));
  // Scaling works about the parent's pivot, now at (500, 300), so the corner's offset of (-5, -5)
  // doubles to (-10, -10).
  parent->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(Near(glm::vec2(child.GetWorldCorners()[0]), {490, 290}));
}

TEST_F(RectTransformTest, ReparentingUnderAnotherRectangleKeepsTheWorldPose) {
  auto& other = RectOf(MakeObject("Other", canvasObject));
  other.SetSizeDelta({50, 50});
  auto& child = RectOf(MakeObject("Child", parentObject));
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 1});
  // With no size delta the child is as large as its parent: 400x200 here, 50x50 after the move.
  child.SetSizeDelta({0, 0});
  const glm::vec3 before = child.position();
  child.gameObject().SetParent(&other.gameObject());
  EXPECT_TRUE(Near(glm::vec2(child.position()), glm::vec2(before)));
  EXPECT_EQ(child.rect().size(), glm::vec2(50, 50)) << "the stretch follows the new parent";
}

}  // namespace
