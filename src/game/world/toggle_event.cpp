/*
 * Both forms of Toggle set isOn, raise onToggle, then raise the hook for the on or off state. With
 * triggerOnce set, hasTriggered then blocks later calls to either form.
 */
#include "game/world/toggle_event.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

void ToggleEvent::RegisterType() {
  engine::Register<ToggleEvent>()
      .Field("isOn", &ToggleEvent::isOn)
      .Field("triggerOnce", &ToggleEvent::triggerOnce)
      .Field("onToggle", &ToggleEvent::onToggle)
      .Field("onToggleOn", &ToggleEvent::onToggleOn)
      .Field("onToggleOff", &ToggleEvent::onToggleOff)
      .Field("hasTriggered", &ToggleEvent::hasTriggered)
      .Method("Toggle", engine::Overload<>(&ToggleEvent::Toggle))
      .Method("Toggle", engine::Overload<bool>(&ToggleEvent::Toggle));
}

void ToggleEvent::OnCreate() {
  const std::string base = path() + " ToggleEvent.";
  onToggle.SetLabel(base + "onToggle");
  onToggleOn.SetLabel(base + "onToggleOn");
  onToggleOff.SetLabel(base + "onToggleOff");
}

void ToggleEvent::Toggle() {
  if (hasTriggered) return;
  isOn = !isOn;
  onToggle.Invoke();
  if (isOn) onToggleOn.Invoke();
  else onToggleOff.Invoke();
  hasTriggered = triggerOnce;
}

void ToggleEvent::Toggle(bool on) {
  if (hasTriggered) return;
  // The present state is not compared: Toggle(true) on a switch that is already on raises the
  // hooks again.
  isOn = on;
  onToggle.Invoke();
  // Tests the argument, so a handler of onToggle that changes isOn does not affect which hook
  // follows.
  if (on) onToggleOn.Invoke();
  else onToggleOff.Invoke();
  hasTriggered = triggerOnce;
}

}  // namespace ZENKTOOLS::Gameplay::EventSystem
