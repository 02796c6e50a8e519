#include "game/ui/zenk_ui_element.h"

#include "engine/core/transform.h"

namespace ZENKTOOLS::UI {

void ZenkUIElement::OnCreate() { Initialize(); }

void ZenkUIElement::Initialize() {
  engine::Transform& t = transform();
  rectTransform = engine::RectTransform::Is(t) ? static_cast<engine::RectTransform*>(&t) : nullptr;
}

}  // namespace ZENKTOOLS::UI
