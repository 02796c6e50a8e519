#include "engine/ui/graphic_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// Depths closer than this count as the same surface, where drawing order decides. World units.
constexpr float kSameDepth = 1e-4f;

bool Takes(const Canvas& c, RenderMode mode) {
  return c.renderMode() == mode && c.isActiveAndEnabled() && c.isRootCanvas();
}

}  // namespace

Graphic* GraphicRaycaster::Topmost(const std::vector<Canvas*>& canvases, glm::vec2 p) {
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& c = **it;
    if (!Takes(c, RenderMode::ScreenSpaceOverlay)) continue;
    // Last drawn is on top. The lists are current (any change to a target rebuilds them), so the
    // rectangles alone decide until one holds the point; its graphic then confirms.
    const std::vector<Graphic*>& drawn = c.raycastTargets();
    const std::vector<const RectTransform*>& rects = c.raycastTargetRects();
    for (std::size_t i = drawn.size(); i-- > 0;)
      if (rects[i]->ContainsScreenPoint(p) && drawn[i]->Raycast(p)) return drawn[i];
  }
  // Overlays cover the world; under them, the nearest world-space graphic along the ray.
  Graphic* best = nullptr;
  float bestDistance = 0.f;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& c = **it;
    if (!Takes(c, RenderMode::WorldSpace)) continue;
    const Camera* camera = c.eventCamera();
    if (!camera) continue;
    const Ray ray = camera->ScreenPointToRay(p);
    const std::vector<Graphic*>& drawn = c.raycastTargets();
    for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
      const std::optional<float> d = (*g)->Raycast(ray);
      if (!d || *d < camera->nearClipPlane || *d > camera->farClipPlane) continue;
      if (!best || *d < bestDistance - kSameDepth) {
        best = *g;
        bestDistance = *d;
      }
    }
  }
  return best;
}

}  // namespace engine
