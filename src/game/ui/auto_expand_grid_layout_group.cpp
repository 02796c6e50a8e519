/*
 * Lays its children out in a grid whose cells can be stretched along x, y or both to fill the
 * container. The two Calculate methods report the space wanted, reckoned from m_CellSize and not
 * from the stretched size. SetLayoutHorizontal then prepares the children, and SetLayoutVertical
 * places them on both axes, so it has to come last. All four work from the same child list, and
 * the constraint decides the column and row counts.
 */
#include "game/ui/auto_expand_grid_layout_group.h"

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ZENKTOOLS::Utils::MiniComponents::UI {

namespace {

// ⌈n / k − 0.001⌉: the cells of the other axis for a fixed count.
int CellsFor(int n, int k) { return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(k) - 0.001f)); }

// Whole cells (with spacing between them) that fit into `length` inside `padding`.
int CellsThatFit(float length, float padding, float cell, float spacing) {
  // When a further cell takes up no length, no finite count fills it; INT_MAX then stands for no
  // limit.
  if (cell + spacing <= 0.f) return INT_MAX;
  // One spacing is added to the length because n cells have only n - 1 gaps. Length 320, padding
  // 20, cell 100 and spacing 10 give 310.001 / 110, so 2 cells. The 0.001 keeps an exact fit from
  // being lost to float rounding, and a cell too large for the length still counts as 1.
  return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void AutoExpandGridLayoutGroup::RegisterType() {
  using G = AutoExpandGridLayoutGroup;
  engine::RegisterEnum<Corner>("Corner", {{"UpperLeft", Corner::UpperLeft},
                                          {"UpperRight", Corner::UpperRight},
                                          {"LowerLeft", Corner::LowerLeft},
                                          {"LowerRight", Corner::LowerRight}});
  engine::RegisterEnum<Axis>("Axis", {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
  engine::RegisterEnum<Constraint>("Constraint", {{"Flexible", Constraint::Flexible},
                                                  {"FixedColumnCount", Constraint::FixedColumnCount},
                                                  {"FixedRowCount", Constraint::FixedRowCount}});
  engine::Register<G>()
      .Field("expandSetting", &G::expandSetting)
      .Property("startCorner", &G::startCorner, &G::SetStartCorner)
      .Property("startAxis", &G::startAxis, &G::SetStartAxis)
      .Property("cellSize", &G::cellSize, &G::SetCellSize)
      .Property("spacing", &G::spacing, &G::SetSpacing)
      .Property("constraint", &G::constraint, &G::SetConstraint)
      .Property("constraintCount", &G::constraintCount, &G::SetConstraintCount);
}

void AutoExpandGridLayoutGroup::CalculateLayoutInputHorizontal() {
  engine::LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  const int k = m_ConstraintCount;
  int minColumns = 0, preferredColumns = 0;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      minColumns = preferredColumns = k;
      break;
    case Constraint::FixedRowCount:
      minColumns = preferredColumns = CellsFor(n, k);
      break;
    case Constraint::Flexible:
      // Flexible can shrink to a single column but prefers a nearly square grid: 10 children give
      // ceil(3.16) = 4 columns.
      minColumns = 1;
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      break;
  }
  const auto ph = static_cast<float>(padding().horizontal());
  // Each column brings its spacing, and the one after the last column is taken off again: 3
  // columns of 100 with spacing 10 and padding 20 make 20 + 330 - 10 = 340.
  auto width = [&](int columns) { return ph + (m_CellSize.x + m_Spacing.x) * static_cast<float>(columns) - m_Spacing.x; };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.f, 0);
}

void AutoExpandGridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren().size());
  const int k = m_ConstraintCount;
  int rows = 0;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      rows = CellsFor(n, k);
      break;
    case Constraint::FixedRowCount:
      rows = k;
      break;
    case Constraint::Flexible: {
      // The rows follow from the width the container has at this moment, so a width changed later
      // leaves the reported height out of date.
      const engine::RectTransform* rt = rectTransform();
      const float width = rt ? rt->rect().width : 0.f;
      const int columns = std::max(1, CellsThatFit(width, static_cast<float>(padding().horizontal()), m_CellSize.x,
                                                   m_Spacing.x));
      // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. INT_MAX is handled
      // apart because adding n to it would overflow; all children then share one row.
      rows = columns == INT_MAX ? (n > 0 ? 1 : 0) : (n + columns - 1) / columns;
      break;
    }
  }
  const float height =
      static_cast<float>(padding().vertical()) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
  SetLayoutInputForAxis(height, height, -1.f, 1);
}

void AutoExpandGridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void AutoExpandGridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void AutoExpandGridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int n = static_cast<int>(children.size());
  // This pass sets only the anchors, to the upper left corner, and the plain cell size. Even the x
  // positions wait for the other pass, since the counts can depend on the container's height too.
  if (axis == 0) {
    for (engine::RectTransform* child : children) {
      child->SetAnchorMin({0.f, 1.f});
      child->SetAnchorMax({0.f, 1.f});
      child->SetSizeDelta(m_CellSize);
    }
    return;
  }
  // No children, nothing to place (and no 1..0 range to clamp the counts into).
  const engine::RectTransform* rt = rectTransform();
  if (n == 0 || !rt) return;

  const float W = rt->rect().width;
  const float H = rt->rect().height;
  const float cw = m_CellSize.x, ch = m_CellSize.y, sx = m_Spacing.x, sy = m_Spacing.y;
  const auto ph = static_cast<float>(padding().horizontal());
  const auto pv = static_cast<float>(padding().vertical());
  const int k = m_ConstraintCount;

  int countX = 1, countY = 1;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      countX = k;
      countY = CellsFor(n, k);
      break;
    case Constraint::FixedRowCount:
      countY = k;
      countX = CellsFor(n, k);
      break;
    case Constraint::Flexible:
      countX = CellsThatFit(W, ph, cw, sx);
      countY = CellsThatFit(H, pv, ch, sy);
      break;
  }

  // The remainder tells whether columns are mirrored and the quotient whether rows are: a corner
  // value of 3 mirrors both.
  const int cornerX = static_cast<int>(m_StartCorner) % 2;
  const int cornerY = static_cast<int>(m_StartCorner) / 2;
  int perMain = 0, actualX = 0, actualY = 0;
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  // perMain is the number of children before the grid wraps; actualX and actualY are the cells
  // really used. With 5 children, room for 4 by 3 and a horizontal start axis, perMain and actualX
  // are 4 and actualY is min(3, 2) = 2, so the empty third row takes no space.
  if (m_StartAxis == Axis::Horizontal) {
    perMain = countX;
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, ceilDiv(n, countX));
  } else {
    perMain = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, ceilDiv(n, countY));
  }

  // Stretched cells fill the container inside its padding, with the column spacing between
  // columns and the row spacing between rows.
  const bool stretchX = expandSetting == ExpandSetting::x || expandSetting == ExpandSetting::both;
  const bool stretchY = expandSetting == ExpandSetting::y || expandSetting == ExpandSetting::both;
  const float innerH = n == 1 ? (H - pv) / static_cast<float>(k) : H - pv;
  // The gaps come off before the division: width 340, padding 20, spacing 10 and 3 columns give
  // (340 - 20 - 20) / 3 = 100 for each cell.
  const float cellW = stretchX ? (W - ph - sx * static_cast<float>(actualX - 1)) / static_cast<float>(actualX) : cw;
  const float cellH = stretchY ? (innerH - sy * static_cast<float>(actualY - 1)) / static_cast<float>(actualY) : ch;

  // The space the cells in use take, so a stretched grid is not shifted out of its container.
  const float requiredX = static_cast<float>(actualX) * cellW + static_cast<float>(actualX - 1) * sx;
  const float requiredY = static_cast<float>(actualY) * cellH + static_cast<float>(actualY - 1) * sy;
  const float startX = GetStartOffset(0, requiredX);
  const float startY = GetStartOffset(1, requiredY);

  for (int i = 0; i < n; ++i) {
    // With perMain 4, child 6 lands in column 2, row 1 on a horizontal start axis and in column 1,
    // row 2 on a vertical one.
    int column = m_StartAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int row = m_StartAxis == Axis::Horizontal ? i / perMain : i % perMain;
    // Mirrors within the cells in use, not within those that would fit: with actualX 4, column 1
    // becomes 2. A last row that is not full then has its gap on the left.
    if (cornerX == 1) column = actualX - 1 - column;
    if (cornerY == 1) row = actualY - 1 - row;
    engine::RectTransform& child = *children[static_cast<std::size_t>(i)];
    // The size is passed along with the position, so a stretched cell replaces the plain size set
    // in the horizontal pass.
    SetChildAlongAxis(child, 0, startX + (cellW + sx) * static_cast<float>(column), cellW);
    SetChildAlongAxis(child, 1, startY + (cellH + sy) * static_cast<float>(row), cellH);
  }
}

}  // namespace ZENKTOOLS::Utils::MiniComponents::UI
