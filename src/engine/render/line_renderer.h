#pragma once
// A polyline drawn as a flat strip (the guidance path). Data for the renderer.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class LineRenderer : public Behaviour {
  VESK_TYPE(LineRenderer, Behaviour)
  static void RegisterType();

  std::vector<glm::vec3> positions;  // world units; in world space unless useWorldSpace is false
  float startWidth = 0.1f;  // world units [>= 0]
  float endWidth = 0.1f;
  Color startColor{1.f, 1.f, 1.f, 1.f};
  Color endColor{1.f, 1.f, 1.f, 1.f};
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point to the first

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are at the origin. [Limit: >= 0]; negative counts are read as 0.
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored (read as the origin).
  void SetPosition(int index, glm::vec3 position);
  [[nodiscard]] glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color c) { startColor = endColor = c; }
};

}  // namespace engine
