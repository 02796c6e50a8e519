#include "engine/ui/graphic.h"

#include "engine/core/type_builder.h"
#include "engine/ui/canvas.h"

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
  Canvas::NoteStructureChanged();
}

bool Graphic::Raycast(glm::vec2 p) const {
  return raycastTarget_ && rect_ && isActiveAndEnabled() && rect_->ContainsScreenPoint(p);
}

void Graphic::OnEnable() {
  RectTransform* rt = rectTransform();
  rect_ = rt;
  if (rt && !rt->graphic_) rt->graphic_ = this;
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
      break;
    }
}

void Graphic::RegisterType() {
  Register<Graphic>()
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace engine
