#pragma once
// Places children in a grid of equal cells (cellSize, spacing; local units), filled from
// startCorner along startAxis. The constraint fixes the column or row count, or lets the
// rectangle's size decide (Flexible). Children are sized to the cell.
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
void RegisterGridCorner();

enum class GridAxis { Horizontal, Vertical };
void RegisterGridAxis();

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
void RegisterGridConstraint();

class GridLayoutGroup : public LayoutGroup {
  VESK_TYPE(GridLayoutGroup, LayoutGroup)
  static void RegisterType();

  [[nodiscard]] GridCorner startCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner c) { SetProperty(startCorner_, c); }
  [[nodiscard]] GridAxis startAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis a) { SetProperty(startAxis_, a); }
  [[nodiscard]] glm::vec2 cellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 s) { SetProperty(cellSize_, s); }
  [[nodiscard]] glm::vec2 spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 s) { SetProperty(spacing_, s); }
  [[nodiscard]] GridConstraint constraint() const { return constraint_; }
  void SetConstraint(GridConstraint c) { SetProperty(constraint_, c); }
  // Columns or rows for the fixed constraints. [Limit: >= 1] Smaller values read as 1.
  [[nodiscard]] int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);

  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  glm::vec2 cellSize_{100.f, 100.f};
  glm::vec2 spacing_{0.f, 0.f};
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
