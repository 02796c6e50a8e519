#pragma once
// Switches a keypad's canvas on and off (on a keypad model, for the aiming ray).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

namespace vesk {

class CanvasInteract : public engine::Behaviour {
  VESK_TYPE(CanvasInteract, engine::Behaviour)

  engine::Ref<engine::Canvas> keyPadCanvas;

  void CanvasOn();
  void CanvasOff();

  static void RegisterType();
};

}  // namespace vesk
