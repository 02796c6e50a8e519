#include "engine/ui/graphic_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* GraphicRaycaster::Topmost(const std::vector<Canvas*>& canvases, glm::vec2 p) {
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& c = **it;
    if (c.renderMode() != RenderMode::ScreenSpaceOverlay || !c.isActiveAndEnabled() || !c.isRootCanvas()) continue;
    // Last drawn is on top.
    const std::vector<Graphic*>& drawn = c.raycastTargets();
    for (auto g = drawn.rbegin(); g != drawn.rend(); ++g)
      if ((*g)->Raycast(p)) return *g;
  }
  return nullptr;
}

}  // namespace engine
