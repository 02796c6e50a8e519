#pragma once
// Finds the topmost raycast target under a screen point: screen-space overlay canvases from the
// highest sortingOrder down, and within a canvas the last-drawn graphic first (reverse hierarchy
// pre-order); then, when no overlay is hit, world-space canvases through their event camera: the
// graphic nearest along the camera's ray, drawing order deciding between equal depths.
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
