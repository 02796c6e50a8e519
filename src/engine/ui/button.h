#pragma once
// A pressable widget: a click (press and release over it) invokes onClick, scene bindings first,
// then listeners. Nothing happens while it is not interactable.
#include "engine/core/hook.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  VESK_TYPE(Button, Selectable)
  static void RegisterType();

  Hook<> onClick;

  void OnCreate() override;
  void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
