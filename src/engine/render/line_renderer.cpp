/*
 * Lets game code resize and edit a line's points by index without reaching outside the list.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace engine {

// Growing keeps the existing points; shrinking drops them from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count)), glm::vec3(0.f)); }

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  // An index equal to the count is refused too: raise the count before adding a point.
  if (index < 0 || index >= positionCount()) {
    Log::Error("{}: LineRenderer.SetPosition({}) outside 0..{}", path(), index, positionCount() - 1);
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  // Nothing is logged here, unlike in SetPosition.
  if (index < 0 || index >= positionCount()) return glm::vec3(0.f);
  return positions[static_cast<std::size_t>(index)];
}

// positionCount resizes the same list that positions fills, so setting a smaller count after the
// points cuts them short.
void LineRenderer::RegisterType() {
  Register<LineRenderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount);
}

}  // namespace engine
