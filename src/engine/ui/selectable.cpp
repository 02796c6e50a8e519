/*
 * Tracks whether a widget can be used, how many pointers hold it and whether it is selected. The
 * selection itself lives in the EventSystem; only the press count and the interactable flag are
 * kept here.
 */
#include "engine/ui/selectable.h"

#include "engine/core/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) {
    // Releases that arrive later are harmless, since OnPointerUp does not count below zero.
    pressCount_ = 0;
    if (auto* es = world().GetSystem<EventSystem>(); es && es->selected() == &gameObject()) es->ClearSelection();
  }
}

// The order of the tests is the priority: a widget both pressed and selected reports Pressed.
SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressCount_ > 0) return SelectionState::Pressed;
  if (auto* es = world().GetSystem<EventSystem>(); es && es->selected() == &gameObject()) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (auto* es = world().GetSystem<EventSystem>()) es->SetSelected(&gameObject());
}

void Selectable::OnDisable() { pressCount_ = 0; }

void Selectable::RegisterType() {
  Register<Selectable>()
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("SetInteractable", &Selectable::SetInteractable)
      .Method("Select", &Selectable::Select);
}

}  // namespace engine
