#include "engine/render/line_renderer.h"

#include "engine/core/log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count)), glm::vec3(0.f)); }

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("{}: LineRenderer.SetPosition({}) outside 0..{}", path(), index, positionCount() - 1);
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.f);
  return positions[static_cast<std::size_t>(index)];
}

}  // namespace engine
