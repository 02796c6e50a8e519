/*
 * Lays children out in equal cells by deriving a column and row count from the constraint. The
 * horizontal calculation has to run first, because it refreshes the child list that the other
 * three calls read. The two calculation calls turn the counts into requested sizes. The two
 * placement calls share one routine that works out the complete grid from the current rectangle
 * and then writes a single axis, so both arrive at the same cells as long as the rectangle and
 * children stay the same between them.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/core/type_builder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Division rounded up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. A divisor of zero or
// less gives 0 instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// Whole cells (with spacing between them) that fit into `length`.
int CellsThatFit(float length, float padding, float cell, float spacing) {
  // A pitch of zero or less would make the division below meaningless, so the count is reported as
  // unlimited.
  if (cell + spacing <= 0.f) return INT_MAX;
  // n cells need only n - 1 gaps, so one spacing is added before dividing: 320 units with cells of
  // 100 and gaps of 10 give 330 / 110 = 3, where 320 / 110 would give 2. The small epsilon keeps
  // an exact fit from being rounded down, and the maximum keeps one cell even when none fits.
  return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      minColumns = preferredColumns = constraintCount_;
      break;
    case GridConstraint::FixedRowCount:
      minColumns = preferredColumns = CeilDiv(count, constraintCount_);
      break;
    case GridConstraint::Flexible:
      minColumns = 1;
      // Prefers a roughly square grid: 10 children give ceil(3.16) = 4 columns.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
      break;
  }
  const auto pad = static_cast<float>(padding().horizontal());
  // Counts one gap per column and takes the last one back: 3 columns of 100 with gaps of 10 and 20
  // of padding make 20 + 330 - 10 = 340.
  auto width = [&](int columns) { return pad + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x; };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int minRows = 0;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      minRows = CeilDiv(count, constraintCount_);
      break;
    case GridConstraint::FixedRowCount:
      minRows = constraintCount_;
      break;
    case GridConstraint::Flexible: {
      // The height asked for depends on the width the rectangle has at this moment. Without a
      // rectangle the width counts as 0, which yields one column for a positive pitch.
      const RectTransform* rt = rectTransform();
      const float width = rt ? rt->rect().width : 0.f;
      const int columns = CellsThatFit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
      // Unlimited columns mean a single row, or none without children. This is decided before
      // CeilDiv, which adds the divisor to the count.
      minRows = columns == INT_MAX ? (count > 0 ? 1 : 0) : CeilDiv(count, columns);
      break;
    }
  }
  const float height =
      static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  // Minimum and preferred height are equal, since the row count is already settled here.
  SetLayoutInputForAxis(height, height, -1.f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  const RectTransform* rt = rectTransform();
  // Besides skipping needless work, this guarantees a count of at least 1, which the clamps below
  // need as their upper bound.
  if (!rt || count == 0) return;
  const glm::vec2 size = rt->rect().size();

  int cellsX = 1, cellsY = 1;
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      cellsX = constraintCount_;
      if (count > cellsX) cellsY = CeilDiv(count, cellsX);
      break;
    case GridConstraint::FixedRowCount:
      cellsY = constraintCount_;
      if (count > cellsY) cellsX = CeilDiv(count, cellsY);
      break;
    case GridConstraint::Flexible:
      cellsX = CellsThatFit(size.x, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
      cellsY = CellsThatFit(size.y, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
      break;
  }

  // Relies on the enumerator order of GridCorner: the remainder selects right over left and the
  // quotient lower over upper, so LowerLeft (2) gives 0 and 1.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis = 0, actualX = 0, actualY = 0;
  // perMainAxis is how many children go on a line before it wraps. The actual counts cover only
  // the cells in use, so alignment works on the occupied block: 5 children in a 4 by 3 grid filled
  // horizontally use 4 columns and 2 rows.
  if (startAxis_ == GridAxis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }

  const glm::vec2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

  for (int i = 0; i < count; ++i) {
    // With 4 per line, child 5 lands at column 1, row 1 when filling horizontally, and at column
    // 1, row 1 with the roles swapped when filling vertically.
    int x = startAxis_ == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis_ == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors within the used cells, not the available ones: with 4 columns in use, column 1
    // becomes column 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    // Each step places its own axis only; the grid itself is worked out from both.
    const float cell = cellSize_[axis], step = cellSize_[axis] + spacing_[axis];
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                      start[axis] + step * static_cast<float>(axis == 0 ? x : y), cell);
  }
}

void RegisterGridCorner() {
  RegisterEnum<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                          {"UpperRight", GridCorner::UpperRight},
                                          {"LowerLeft", GridCorner::LowerLeft},
                                          {"LowerRight", GridCorner::LowerRight}});
}

void RegisterGridAxis() {
  RegisterEnum<GridAxis>("GridAxis", {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
}

void RegisterGridConstraint() {
  RegisterEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
}

// cellSize, spacing and constraintCount are registered through their setters, so a change made
// this way marks the layout dirty and a count below 1 is raised to 1.
void GridLayoutGroup::RegisterType() {
  Register<GridLayoutGroup>()
      .Field("startCorner", &GridLayoutGroup::startCorner_)
      .Field("startAxis", &GridLayoutGroup::startAxis_)
      .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
      .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
}

}  // namespace engine
