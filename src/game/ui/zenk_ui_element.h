#pragma once
// The common base of the game's widgets: keeps the layout rectangle of its own scene object,
// found once when the component is created.
//
// Subclasses that override OnCreate or Initialize call the base first; then rectTransform is
// usable in the rest of their own initialisation.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace ZENKTOOLS::UI {

class ZenkUIElement : public engine::Behaviour {
  VESK_TYPE(ZenkUIElement, engine::Behaviour)
  static void RegisterType();

  // Calls Initialize through its virtual slot.
  void OnCreate() override;
  // Stores the rectangle transform of this scene object. An object without one leaves
  // rectTransform empty; subclasses that move their rectangle require one (using it empty is the
  // engine's logged MissingReference).
  virtual void Initialize();

  // The stored rectangle; empty before creation or on an object without one. (Inside subclasses
  // this name is the accessor: write the type as engine::RectTransform.)
  [[nodiscard]] const engine::Ref<engine::RectTransform>& RectTransform() const { return rectTransform; }

 protected:
  // Set at creation and kept for the widget's life.
  engine::Ref<engine::RectTransform> rectTransform;
};

}  // namespace ZENKTOOLS::UI
