/*
 * Switches the canvas component through SetEnabled rather than its object through SetActive, so
 * the object's own active flag is left as it was.
 */
#include "game/world/canvas_interact.h"

#include "engine/core/type_builder.h"

namespace vesk {

void CanvasInteract::RegisterType() {
  engine::Register<CanvasInteract>()
      .Field("keyPadCanvas", &CanvasInteract::keyPadCanvas)
      .Method("CanvasOn", &CanvasInteract::CanvasOn)
      .Method("CanvasOff", &CanvasInteract::CanvasOff);
}

void CanvasInteract::CanvasOn() { keyPadCanvas->SetEnabled(true); }
void CanvasInteract::CanvasOff() { keyPadCanvas->SetEnabled(false); }

}  // namespace vesk
