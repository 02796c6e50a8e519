/*
 * Creation runs the virtual Initialize, which tests the object's transform before the static_cast,
 * so a transform of another kind leaves rectTransform empty.
 */
#include "game/ui/zenk_ui_element.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace ZENKTOOLS::UI {

void ZenkUIElement::OnCreate() { Initialize(); }

void ZenkUIElement::Initialize() {
  engine::Transform& t = transform();
  rectTransform = engine::RectTransform::Is(t) ? static_cast<engine::RectTransform*>(&t) : nullptr;
}

void ZenkUIElement::RegisterType() {
  engine::Register<ZenkUIElement>().Method("Initialize", &ZenkUIElement::Initialize);
}

}  // namespace ZENKTOOLS::UI
