/*
 * Passes trigger callbacks on to two hooks, just for colliders tagged Player. Nothing counts the
 * colliders inside, so each callback for a tagged one raises its hook.
 */
#include "game/world/trigger_event.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"

namespace vesk {

void TriggerEvent::RegisterType() {
  engine::Register<TriggerEvent>()
      .Field("onTriggerEnter", &TriggerEvent::onTriggerEnter)
      .Field("onTriggerExit", &TriggerEvent::onTriggerExit);
}

void TriggerEvent::OnCreate() {
  // The object's path in the label tells apart hooks of the same name on different objects.
  onTriggerEnter.SetLabel(path() + " TriggerEvent.onTriggerEnter");
  onTriggerExit.SetLabel(path() + " TriggerEvent.onTriggerExit");
}

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) onTriggerEnter.Invoke();
}

void TriggerEvent::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) onTriggerExit.Invoke();
}

}  // namespace vesk
