#pragma once
// Finds the topmost raycast target under a screen point: canvases from the highest sortingOrder
// down, and within a canvas the last-drawn graphic first (reverse hierarchy pre-order). Only
// screen-space overlay canvases take part, through each canvas's kept list of graphics.
#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster {
 public:
  GraphicRaycaster() = delete;

  // `canvases` in drawing order (UiSystem::canvases()). Null when nothing is hit.
  [[nodiscard]] static Graphic* Topmost(const std::vector<Canvas*>& canvases, glm::vec2 screenPixels);
};

}  // namespace engine
