/*
 * Pressing the widget runs onClick only while it is interactable; creation labels that hook with
 * the object's path.
 */
#include "engine/ui/button.h"

#include "engine/core/type_builder.h"

namespace engine {

void Button::OnCreate() { onClick.SetLabel(path() + " Button.onClick"); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::RegisterType() {
  Register<Button>().Field("onClick", &Button::onClick);
}

}  // namespace engine
