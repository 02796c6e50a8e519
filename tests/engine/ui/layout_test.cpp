/*
 * Builds panels of layout groups under the fixture's canvas and checks when they are laid out, in
 * what order, and where each child lands. A setter that changes something marks its layout dirty,
 * and the pass lays out the dirty ones and clears the mark. The pass runs inside w.Step() or
 * directly through ui->RunLayoutPass(), so a test changes state, runs one of these and only then
 * reads positions. Those are measured from the centre of the parent panel with y pointing up, so
 * lower rows have smaller y.
 */
#include "ui_fixture.h"

#include "engine/core/type_builder.h"
#include "engine/ui/grid_layout_group.h"

using ui_testing::Near;
using ui_testing::UiFixture;

namespace {

// Appends each layout call to a shared list, to check the pass order.
class RecordingLayout : public engine::LayoutGroup {
  VESK_TYPE(RecordingLayout, engine::LayoutGroup)
 public:
  // Points at a list owned by the test. While it is null nothing is recorded, so a first pass can
  // go by unlogged.
  std::vector<std::string>* calls = nullptr;
  int spacing = 0;
  // SetProperty is what marks the layout dirty; a plain assignment to the field would leave it out
  // of the next pass.
  void SetSpacing(int s) { SetProperty(spacing, s); }

  // This is the one step that also runs the base class. The other three only record, so this
  // layout never moves its children.
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Record("calcH");
  }
  void CalculateLayoutInputVertical() override { Record("calcV"); }
  void SetLayoutHorizontal() override { Record("setH"); }
  void SetLayoutVertical() override { Record("setV"); }

 private:
  // Entries read as object name, dot, step, such as "Outer.setH".
  void Record(const char* step) {
    if (calls) calls->push_back(gameObject().name() + "." + step);
  }
};

struct LayoutTest : UiFixture {
  // A new object's two anchors coincide, so the size delta is the panel's actual size.
  engine::GameObject& MakePanel(std::string name, engine::GameObject* parent, glm::vec2 size) {
    auto& o = MakeObject(std::move(name), parent);
    RectOf(o).SetSizeDelta(size);
    return o;
  }
};

TEST_F(LayoutTest, PassRunsAllFourStepsAcrossDirtyLayoutsInOrder) {
  std::vector<std::string> calls;
  auto& outer = MakePanel("Outer", canvasObject, {400, 400});
  auto& inner = MakePanel("Inner", &outer, {200, 200});
  auto& clean = MakePanel("Clean", canvasObject, {100, 100});
  auto& innerLayout = inner.AddComponent<RecordingLayout>();  // added first, but deeper
  auto& outerLayout = outer.AddComponent<RecordingLayout>();
  auto& cleanLayout = clean.AddComponent<RecordingLayout>();
  w.Step();  // first pass: everything is new, so dirty
  EXPECT_FALSE(cleanLayout.isDirty());

  // The list is attached only after the first pass, so it holds nothing but the steps of the pass
  // under test.
  innerLayout.calls = outerLayout.calls = cleanLayout.calls = &calls;
  // The spacing must differ from its initial 0, or the layout would stay clean and be skipped.
  innerLayout.SetSpacing(4);
  outerLayout.SetSpacing(4);
  w.Step();
  // Each step finishes for both layouts before the next one starts, and both horizontal steps come
  // before the vertical ones.
  const std::vector<std::string> expected = {
      "Inner.calcH", "Outer.calcH",  // sizes: children first
      "Inner.calcV", "Outer.calcV",
      "Outer.setH",  "Inner.setH",   // placement: parents first
      "Outer.setV",  "Inner.setV",
  };
  EXPECT_EQ(calls, expected) << "the clean layout is not run";
  EXPECT_FALSE(innerLayout.isDirty());
  calls.clear();
  w.Step();
  EXPECT_TRUE(calls.empty()) << "nothing dirty, nothing run";
}

TEST_F(LayoutTest, PropertySettersMarkDirtyOnlyOnARealChange) {
  auto& panel = MakePanel("Grid", canvasObject, {300, 300});
  auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
  w.Step();
  ASSERT_FALSE(grid.isDirty());
  using Setter = std::function<void()>;
  // Each entry hands the getter's own value back to the setter, which must not count as a change.
  const std::pair<const char*, Setter> same[] = {
      {"cell size", [&] { grid.SetCellSize(grid.cellSize()); }},
      {"spacing", [&] { grid.SetSpacing(grid.spacing()); }},
      {"padding", [&] { grid.SetPadding(grid.padding()); }},
      {"alignment", [&] { grid.SetChildAlignment(grid.childAlignment()); }},
      {"constraint", [&] { grid.SetConstraint(grid.constraint()); }},
      {"count", [&] { grid.SetConstraintCount(grid.constraintCount()); }},
      {"corner", [&] { grid.SetStartCorner(grid.startCorner()); }},
      {"axis", [&] { grid.SetStartAxis(grid.startAxis()); }},
  };
  for (const auto& [what, set] : same) {
    set();
    EXPECT_FALSE(grid.isDirty()) << what;
  }
  // Every value here has to differ from what the grid holds at that moment. Changes pile up, since
  // nothing is reset between entries.
  const std::pair<const char*, Setter> changed[] = {
      {"cell size", [&] { grid.SetCellSize({10, 10}); }},
      {"spacing", [&] { grid.SetSpacing({1, 0}); }},
      {"padding", [&] { grid.SetPadding({1, 2, 3, 4}); }},
      {"alignment", [&] { grid.SetChildAlignment(engine::TextAnchor::LowerRight); }},
      {"constraint", [&] { grid.SetConstraint(engine::GridConstraint::FixedRowCount); }},
      {"count", [&] { grid.SetConstraintCount(7); }},
      {"corner", [&] { grid.SetStartCorner(engine::GridCorner::LowerLeft); }},
      {"axis", [&] { grid.SetStartAxis(engine::GridAxis::Vertical); }},
  };
  for (const auto& [what, set] : changed) {
    set();
    EXPECT_TRUE(grid.isDirty()) << what;
    // Clears the mark before the next entry; otherwise a setter that marks nothing would still
    // pass.
    ui->RunLayoutPass();
    EXPECT_FALSE(grid.isDirty()) << what;
  }
  RectOf(panel).SetSizeDelta({310, 300});
  EXPECT_TRUE(grid.isDirty()) << "its own rectangle resized";
  // Cleans the grid after the resize, so that the pass in the step below can only come from the
  // new child.
  ui->RunLayoutPass();
  MakePanel("Late", &panel, {1, 1});
  w.Step();
  EXPECT_EQ(grid.rectChildren().size(), 1u) << "a new child is noticed and laid out";
}

TEST_F(LayoutTest, GridOfSevenInThreeFixedColumns) {
  // A 400x300 panel centred on the canvas: top-left corner at (-200, 150) in canvas units.
  auto& panel = MakePanel("Levels", canvasObject, {400, 300});
  auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
  grid.SetCellSize({100, 50});
  grid.SetSpacing({10, 5});
  grid.SetPadding({5, 5, 5, 5});
  grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(3);
  std::vector<engine::RectTransform*> cells;
  // Cells are filled in the order the children are created, and the 1x1 size is replaced by the
  // cell size.
  for (int i = 0; i < 7; ++i) cells.push_back(&RectOf(MakePanel("Level" + std::to_string(i + 1), &panel, {1, 1})));
  auto& hidden = RectOf(MakePanel("Hidden", &panel, {1, 1}));
  hidden.gameObject().SetActive(false);
  w.Step();

  ASSERT_EQ(grid.rectChildren().size(), 7u) << "the inactive child takes no cell";
  for (int i = 0; i < 7; ++i) {
    const int column = i % 3, row = i / 3;
    // One column is 100 + 10 = 110 wide and one row 50 + 5 = 55 high; the last terms go from a
    // cell's corner to its centre. Cell 5 is in column 2, row 1: x = -200 + 5 + 220 + 50 = 75, y =
    // 150 - 5 - 55 - 25 = 65.
    const glm::vec2 centre(-200 + 5 + 110 * column + 50, 150 - 5 - 55 * row - 25);
    EXPECT_TRUE(Near(glm::vec2(cells[static_cast<std::size_t>(i)]->localPosition()), centre)) << "cell " << i;
    EXPECT_EQ(cells[static_cast<std::size_t>(i)]->rect().size(), glm::vec2(100, 50)) << "cell " << i;
  }
  // Three columns have only two gaps, so the last 10 is taken off again: 10 + 330 - 10 = 330. The
  // height on the next line gives 10 + 165 - 5 = 170 in the same way.
  EXPECT_FLOAT_EQ(grid.totalMinSize(0), 5 + 5 + 3 * 110 - 10);
  EXPECT_FLOAT_EQ(grid.totalPreferredSize(1), 5 + 5 + 3 * 55 - 5);

  // Created last, it becomes index 7: column 1, row 2, centred at (-35, 10).
  hidden.gameObject().SetActive(true);  // the eighth fills the third row's middle
  w.Step();
  EXPECT_TRUE(Near(glm::vec2(hidden.localPosition()), {-200 + 5 + 110 + 50, 150 - 5 - 110 - 25}));
}

// Three children in two columns make a 200x200 block in a 300x300 panel. The alignment places the
// block and the start corner picks the cell where filling begins. From the lower left, child 0 is
// in the bottom row of a block still held at the top, so its centre is at y = 0 and not -100.
TEST_F(LayoutTest, GridCornersAxesAndAlignment) {
  struct Case {
    const char* what;
    engine::GridCorner corner;
    engine::GridAxis axis;
    engine::TextAnchor alignment;
    glm::vec2 first, second;  // centres of children 0 and 1, canvas units
  };
  // 300x300 panel centred: edges at +-150. Cells 100x100, no spacing, 2 fixed columns, 3 children.
  const Case cases[] = {
      {"upper left, rows", engine::GridCorner::UpperLeft, engine::GridAxis::Horizontal, engine::TextAnchor::UpperLeft,
       {-100, 100}, {0, 100}},
      {"upper right, rows", engine::GridCorner::UpperRight, engine::GridAxis::Horizontal, engine::TextAnchor::UpperLeft,
       {0, 100}, {-100, 100}},
      {"lower left, rows", engine::GridCorner::LowerLeft, engine::GridAxis::Horizontal, engine::TextAnchor::UpperLeft,
       {-100, 0}, {0, 0}},
      {"upper left, columns", engine::GridCorner::UpperLeft, engine::GridAxis::Vertical, engine::TextAnchor::UpperLeft,
       {-100, 100}, {-100, 0}},
      {"centred block", engine::GridCorner::UpperLeft, engine::GridAxis::Horizontal, engine::TextAnchor::MiddleCenter,
       {-50, 50}, {50, 50}},
  };
  for (const Case& c : cases) {
    auto& panel = MakePanel(c.what, canvasObject, {300, 300});
    auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    grid.SetChildAlignment(c.alignment);
    auto& a = RectOf(MakePanel("A", &panel, {1, 1}));
    auto& b = RectOf(MakePanel("B", &panel, {1, 1}));
    MakePanel("C", &panel, {1, 1});
    // Runs just the layout pass, which is enough to place children created a moment ago.
    ui->RunLayoutPass();
    EXPECT_TRUE(Near(glm::vec2(a.localPosition()), c.first)) << c.what;
    EXPECT_TRUE(Near(glm::vec2(b.localPosition()), c.second)) << c.what;
    panel.SetActive(false);
  }
}

// No constraint is set, so the width decides: two columns need 100 + 10 + 100 = 210 of the 250,
// three would need 320.
TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
  auto& panel = MakePanel("Flex", canvasObject, {250, 300});
  auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
  grid.SetCellSize({100, 100});
  grid.SetSpacing({10, 10});
  std::vector<engine::RectTransform*> cells;
  // All three share one name, so they are told apart by the stored pointers.
  for (int i = 0; i < 3; ++i) cells.push_back(&RectOf(MakePanel("Cell", &panel, {1, 1})));
  w.Step();
  EXPECT_FLOAT_EQ(cells[1]->localPosition().x, -125 + 110 + 50) << "two columns fit in 250";
  EXPECT_FLOAT_EQ(cells[2]->localPosition().x, -125 + 50) << "the third wraps";
  EXPECT_FLOAT_EQ(cells[2]->localPosition().y, 150 - 110 - 50);
}

}  // namespace
