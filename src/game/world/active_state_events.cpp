/*
 * Registers the two hooks as fields and, on creation, labels each with the object's path so that
 * hooks on different objects carry different labels.
 */
#include "game/world/active_state_events.h"

#include "engine/core/type_builder.h"

namespace vesk {

void ActiveStateEvents::RegisterType() {
  engine::Register<ActiveStateEvents>().Field("onEnableEvent", &ActiveStateEvents::onEnableEvent).Field("onDisableEvent", &ActiveStateEvents::onDisableEvent);
}

void ActiveStateEvents::OnCreate() {
  onEnableEvent.SetLabel(path() + " ActiveStateEvents.onEnableEvent");
  onDisableEvent.SetLabel(path() + " ActiveStateEvents.onDisableEvent");
}

}  // namespace vesk
