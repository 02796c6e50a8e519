/*
 * Links a graphic to its object's rectangle and tests rays against it. Enabling and disabling
 * maintain which graphic the RectTransform shows and whether it is a raycast target; Canvas reads
 * both when it rebuilds its lists, which the shared structure counter triggers.
 */
#include "engine/ui/graphic.h"

#include "engine/core/type_builder.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

const std::array<glm::vec3, 4>& Graphic::worldCorners() const {
  static const std::array<glm::vec3, 4> kNone{};
  const RectTransform* rt = rectTransform();
  return rt ? rt->GetWorldCorners() : kNone;
}

void Graphic::SetRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  if (RectTransform* rt = rectTransform(); rt && rt->graphic_ == this) rt->graphicIsTarget_ = on;
  Canvas::NoteStructureChanged();
}

std::optional<float> Graphic::Raycast(const Ray& ray) const {
  if (!raycastTarget_ || !rect_ || !isActiveAndEnabled()) return std::nullopt;
  const std::array<glm::vec3, 4>& c = rect_->GetWorldCorners();
  const glm::vec3 across = c[3] - c[0];  // bottom-left to bottom-right
  const glm::vec3 up = c[1] - c[0];      // bottom-left to top-left
  const glm::vec3 normal = glm::cross(across, up);
  // The normal is not normalized: its length appears in both dot products of the distance and
  // cancels out.
  const float facing = glm::dot(normal, ray.direction);
  if (std::abs(facing) < 1e-12f) return std::nullopt;  // edge-on, or a rectangle of no size
  const float distance = glm::dot(normal, c[0] - ray.origin) / facing;
  if (distance < 0.f) return std::nullopt;
  const glm::vec3 d = ray.GetPoint(distance) - c[0];
  // u and v are fractions along the two edges, 0.5 being the middle. The upper ends are excluded,
  // so rectangles sharing an edge do not both claim a point on it.
  const float u = glm::dot(d, across) / glm::dot(across, across);
  const float v = glm::dot(d, up) / glm::dot(up, up);
  if (u < 0.f || u >= 1.f || v < 0.f || v >= 1.f) return std::nullopt;
  return distance;
}

void Graphic::OnEnable() {
  RectTransform* rt = rectTransform();
  rect_ = rt;
  // The first graphic enabled holds the rectangle; later ones wait until OnDisable hands it over.
  if (rt && !rt->graphic_) {
    rt->graphic_ = this;
    rt->graphicIsTarget_ = raycastTarget_;
  }
  Canvas::NoteStructureChanged();
}

void Graphic::OnDisable() {
  Canvas::NoteStructureChanged();
  RectTransform* rt = rectTransform();
  if (!rt || rt->graphic_ != this) return;
  rt->graphic_ = nullptr;
  for (Graphic* other : gameObject().GetComponents<Graphic>())  // a second graphic takes over
    if (other != this && other->isActiveAndEnabled()) {
      rt->graphic_ = other;
      rt->graphicIsTarget_ = other->raycastTarget_;
      break;
    }
}

void Graphic::RegisterType() {
  Register<Graphic>()
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace engine
