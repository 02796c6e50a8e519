#include "engine/ui/button.h"

namespace engine {

void Button::OnCreate() { onClick.SetLabel(path() + " Button.onClick"); }

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
