/*
 * Compares the places, cell sizes and reported sizes of a grid layout with expected numbers. The
 * table tests build a fresh grid per case and call its layout methods directly, with no frame run,
 * while the dirty-flag test installs the UI system and lets a world step do the layout. Cells are
 * read back from the children's rectangles, which the fixture lists in creation order.
 */
#include "game/ui/auto_expand_grid_layout_group.h"

#include "animation_world.h"
#include "engine/core/type_info.h"
#include "engine/ui/ui_system.h"

#include <string>
#include <vector>

namespace {

using Grid = ZENKTOOLS::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup;
using ZENKTOOLS::Utils::MiniComponents::UI::ExpandSetting;

// A cell's place inside the container: from its left and top edges, and its size.
struct Cell {
  float left, top, width, height;
};

// `k` is the constraint count, `n` the number of children and `child` the index of the one whose
// place is compared with `expected`. Cell size is not among the inputs, so the cases rest on the
// grid's default of 100 × 100.
struct GridCase {
  const char* name;
  ExpandSetting expand;
  Grid::Constraint constraint;
  int k;
  int n;
  glm::vec2 container;
  glm::vec2 spacing;
  engine::RectOffset padding;
  Grid::Corner corner;
  Grid::Axis axis;
  engine::TextAnchor alignment;
  int child;
  Cell expected;
};

// The order is left, right, top, bottom: Pad(10, 10, 5, 15) takes 20 off each dimension and starts
// the first cell 10 in and 5 down.
engine::RectOffset Pad(int left, int right, int top, int bottom) {
  engine::RectOffset p;
  p.left = left;
  p.right = right;
  p.top = top;
  p.bottom = bottom;
  return p;
}

class GridTest : public ui_testing::AnimationTest {
 protected:
  Grid& Make(glm::vec2 size, int children) {
    engine::GameObject& o = Widget("Grid");
    Rect(o).SetSizeDelta(size);
    Grid& g = o.AddComponent<Grid>();
    // Children are appended to whatever `cells` already holds, so a test that reads cells from
    // several grids clears it first; otherwise Of(0) would still give the first grid's child.
    for (int i = 0; i < children; ++i) cells.push_back(&Rect(Widget("Cell" + std::to_string(i), &o)));
    return g;
  }
  static void Layout(Grid& g) {
    g.CalculateLayoutInputHorizontal();
    g.CalculateLayoutInputVertical();
    g.SetLayoutHorizontal();
    g.SetLayoutVertical();
  }
  [[nodiscard]] Cell Of(int i) const {
    const engine::RectTransform& c = *cells[static_cast<std::size_t>(i)];
    // Y grows upward, so an edge below the container's top has a negative offset, and negating it
    // gives the distance down. This holds for cells anchored to the container's top left corner,
    // where sizeDelta is also the full size.
    return {c.offsetMin().x, -c.offsetMax().y, c.sizeDelta().x, c.sizeDelta().y};
  }
  std::vector<engine::RectTransform*> cells;
};

constexpr auto kUL = Grid::Corner::UpperLeft;
constexpr auto kH = Grid::Axis::Horizontal;
constexpr auto kTop = engine::TextAnchor::UpperLeft;
constexpr auto kCols = Grid::Constraint::FixedColumnCount;
constexpr auto kRows = Grid::Constraint::FixedRowCount;

TEST_F(GridTest, PlacesAndSizesCells) {
  const float third = 280.f / 3.f;
  // Index 4 in 3 columns is column 1, row 1: left 100 + 10 = 110, top 100 + 20 = 120. Stretched
  // both ways with padding, a cell is (320 - 20 - 10) / 2 = 145 wide and (220 - 20 - 20) / 2 = 90
  // high, so child 3 starts at 10 + 145 + 10 = 165 and 5 + 90 + 20 = 115.
  const GridCase cases[] = {
      {"fixed cells", ExpandSetting::none, kCols, 3, 7, {300, 300}, {10, 20}, {}, kUL, kH, kTop, 4, {110, 120, 100, 100}},
      {"fixed cells, last row", ExpandSetting::none, kCols, 3, 7, {300, 300}, {10, 20}, {}, kUL, kH, kTop, 6,
       {0, 240, 100, 100}},
      {"stretch width", ExpandSetting::x, kCols, 3, 3, {300, 300}, {10, 0}, {}, kUL, kH, kTop, 1,
       {third + 10.f, 0, third, 100}},
      {"stretch height, one child", ExpandSetting::y, kCols, 2, 1, {300, 300}, {0, 0}, {}, kUL, kH, kTop, 0,
       {0, 0, 100, 150}},
      {"both, one child", ExpandSetting::both, kCols, 2, 1, {300, 300}, {0, 0}, {}, kUL, kH, kTop, 0,
       {0, 0, 300, 150}},
      // Rows are separated by the row spacing, not the column spacing.
      {"stretch height, rows", ExpandSetting::y, kCols, 2, 4, {300, 200}, {30, 10}, {}, kUL, kH, kTop, 3,
       {130, 105, 100, 95}},
      // Stretched cells fill the container inside its padding: the last one ends at the far edges.
      {"both with padding and spacing", ExpandSetting::both, kCols, 2, 4, {320, 220}, {10, 20}, Pad(10, 10, 5, 15),
       kUL, kH, kTop, 3, {165, 115, 145, 90}},
      {"both with padding, first", ExpandSetting::both, kCols, 2, 4, {320, 220}, {10, 20}, Pad(10, 10, 5, 15), kUL,
       kH, kTop, 0, {10, 5, 145, 90}},
      {"fixed cells with padding", ExpandSetting::none, kCols, 2, 4, {320, 220}, {10, 20}, Pad(10, 10, 5, 15), kUL,
       kH, kTop, 3, {120, 125, 100, 100}},
      // A stretched grid fills its width, so centring it moves nothing.
      {"stretch width, centred", ExpandSetting::x, kCols, 3, 3, {300, 300}, {10, 0}, {}, kUL, kH,
       engine::TextAnchor::MiddleCenter, 0, {0, 100, third, 100}},
      {"lower right first", ExpandSetting::none, kCols, 3, 5, {300, 200}, {0, 0}, {}, Grid::Corner::LowerRight, kH,
       kTop, 0, {200, 100, 100, 100}},
      {"vertical fill", ExpandSetting::none, kRows, 2, 3, {200, 200}, {0, 0}, {}, kUL, Grid::Axis::Vertical, kTop, 2,
       {100, 0, 100, 100}},
      {"flexible", ExpandSetting::none, Grid::Constraint::Flexible, 2, 5, {250, 400}, {0, 0}, {}, kUL, kH, kTop, 3,
       {100, 100, 100, 100}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    cells.clear();
    Grid& g = Make(c.container, c.n);
    g.expandSetting = c.expand;
    g.SetConstraint(c.constraint);
    g.SetConstraintCount(c.k);
    g.SetSpacing(c.spacing);
    g.SetPadding(c.padding);
    g.SetStartCorner(c.corner);
    g.SetStartAxis(c.axis);
    g.SetChildAlignment(c.alignment);
    Layout(g);
    const Cell got = Of(c.child);
    EXPECT_NEAR(got.left, c.expected.left, 1e-3f);
    EXPECT_NEAR(got.top, c.expected.top, 1e-3f);
    EXPECT_NEAR(got.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(got.height, c.expected.height, 1e-3f);
    g.gameObject().SetActive(false);
  }
}

TEST_F(GridTest, ReportsTheSizeItNeeds) {
  struct SizeCase {
    Grid::Constraint constraint;
    int k, n;
    glm::vec2 container;
    float minWidth, preferredWidth, height;
  };
  // A flexible grid reports one column, 100, as its minimum width and takes its height from the
  // container's real width, not the preferred one: 4 columns would need only 3 rows, 300. With 2
  // fixed rows, 7 children make 4 columns, 400.
  const SizeCase cases[] = {
      {Grid::Constraint::Flexible, 2, 10, {250, 100}, 100, 400, 500},  // √10 → 4 columns; 2 fit → 5 rows
      {kCols, 3, 7, {300, 100}, 300, 300, 300},                        // ⌈7/3 − 0.001⌉ = 3 rows
      {kRows, 2, 7, {300, 100}, 400, 400, 200},
      {kCols, 3, 6, {300, 100}, 300, 300, 200},                        // exactly 2 rows, not 3
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.constraint) << " k " << c.k << " n " << c.n);
    cells.clear();
    Grid& g = Make(c.container, c.n);
    g.SetConstraint(c.constraint);
    g.SetConstraintCount(c.k);
    g.CalculateLayoutInputHorizontal();
    g.CalculateLayoutInputVertical();
    EXPECT_FLOAT_EQ(g.totalMinSize(0), c.minWidth);
    EXPECT_FLOAT_EQ(g.totalPreferredSize(0), c.preferredWidth);
    EXPECT_FLOAT_EQ(g.totalMinSize(1), c.height);
    EXPECT_FLOAT_EQ(g.totalPreferredSize(1), c.height);
    EXPECT_EQ(g.totalFlexibleSize(0), -1.f);
    g.gameObject().SetActive(false);
  }
}

TEST_F(GridTest, AGridWithoutChildrenPlacesNothing) {
  // Four settings times three constraints give 12 empty grids, including those where a stretched
  // size has no rows or columns to be shared among. The log check after the loops covers them all.
  for (ExpandSetting e : {ExpandSetting::x, ExpandSetting::y, ExpandSetting::both, ExpandSetting::none}) {
    for (Grid::Constraint c : {Grid::Constraint::Flexible, kCols, kRows}) {
      Grid& g = Make({300, 300}, 0);
      g.expandSetting = e;
      g.SetConstraint(c);
      Layout(g);
      EXPECT_TRUE(g.rectChildren().empty());
      g.gameObject().SetActive(false);
    }
  }
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(GridTest, ConstraintCountIsAtLeastOneAndSettersTrackChanges) {
  engine::UiSystem::Install(w.world());
  Grid& g = Make({300, 300}, 4);
  g.SetConstraint(kCols);
  for (int n : {0, -5}) {
    g.SetConstraintCount(n);
    EXPECT_EQ(g.constraintCount(), 1);
  }
  // This frame's layout pass clears the changes made so far, so the flag afterwards answers for
  // the setters below alone.
  w.Step();
  ASSERT_FALSE(g.isDirty());
  g.SetCellSize({100, 100});  // unchanged
  g.SetConstraintCount(1);
  EXPECT_FALSE(g.isDirty());
  g.SetCellSize({50, 50});
  EXPECT_TRUE(g.isDirty());
  w.Step();  // the layout pass places the children
  EXPECT_FALSE(g.isDirty());
  // Child 3 is the fourth row of a single column: 3 × 50 = 150.
  EXPECT_FLOAT_EQ(Of(3).top, 150.f);
  EXPECT_FLOAT_EQ(Of(3).width, 300.f) << "one column stretched to the width";
}

TEST_F(GridTest, ScenesConfigureIt) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("AutoExpandGridLayoutGroup");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"expandSetting", "startCorner", "startAxis", "cellSize", "spacing", "constraint",
                            "constraintCount"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
  Grid& g = Make({300, 300}, 0);
  // A write through the registered field meets the same lower bound as the setter, so a scene
  // holding -2 ends up with 1.
  ASSERT_TRUE(type->FindField("constraintCount")->SetValue(static_cast<engine::Object*>(&g), engine::Value(-2)));
  EXPECT_EQ(g.constraintCount(), 1);
  for (const char* e : {"ExpandSetting", "Corner", "Axis", "Constraint"})
    EXPECT_NE(engine::TypeRegistry::Instance().FindEnum(e), nullptr) << e;
}

}  // namespace
