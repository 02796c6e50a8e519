#pragma once
// A grid of equal cells, like the engine's grid layout, whose cells can stretch so the grid
// fills the container's width, height or both (inside its padding) instead of keeping the
// configured cell size. The layout pass calls the four layout steps; children are placed in the
// vertical step, when both axes are known.
#include "engine/ui/layout_group.h"
#include "game/ui/expand_setting.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace ZENKTOOLS::Utils::MiniComponents::UI {

class AutoExpandGridLayoutGroup : public engine::LayoutGroup {
  VESK_TYPE(AutoExpandGridLayoutGroup, engine::LayoutGroup)

  enum class Corner : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  static void RegisterType();

  ExpandSetting expandSetting = ExpandSetting::x;

  // Writes go through the change-tracking setter: the layout is dirty only when a value changes.
  [[nodiscard]] Corner startCorner() const { return m_StartCorner; }
  void SetStartCorner(Corner c) { SetProperty(m_StartCorner, c); }
  [[nodiscard]] Axis startAxis() const { return m_StartAxis; }
  void SetStartAxis(Axis a) { SetProperty(m_StartAxis, a); }
  [[nodiscard]] glm::vec2 cellSize() const { return m_CellSize; }  // units
  void SetCellSize(glm::vec2 s) { SetProperty(m_CellSize, s); }
  [[nodiscard]] glm::vec2 spacing() const { return m_Spacing; }  // x between columns, y between rows
  void SetSpacing(glm::vec2 s) { SetProperty(m_Spacing, s); }
  [[nodiscard]] Constraint constraint() const { return m_Constraint; }
  void SetConstraint(Constraint c) { SetProperty(m_Constraint, c); }
  // [Limit: >= 1] Smaller values store 1.
  [[nodiscard]] int constraintCount() const { return m_ConstraintCount; }
  void SetConstraintCount(int n) { SetProperty(m_ConstraintCount, n < 1 ? 1 : n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  // 0: anchors and configured size only; 1: places every child on both axes.
  void SetCellsAlongAxis(int axis);

  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  glm::vec2 m_CellSize{100.f, 100.f};
  glm::vec2 m_Spacing{0.f, 0.f};
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
};

}  // namespace ZENKTOOLS::Utils::MiniComponents::UI
