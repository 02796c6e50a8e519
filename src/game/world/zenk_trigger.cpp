/*
 * Passes physics callbacks on to hooks when the other collider has the target tag and hasTriggered
 * is still false; of these callbacks only the exit sets that flag, so enter and stay reports
 * continue until a matching body leaves.
 */
#include "game/world/zenk_trigger.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

void ZenkTrigger::RegisterType() {
  engine::Register<ZenkTrigger>()
      .Field("triggerOnce", &ZenkTrigger::triggerOnce)
      .Field("targetTag", &ZenkTrigger::targetTag)
      .Field("onTriggerEnter", &ZenkTrigger::onTriggerEnter)
      .Field("onTriggerStay", &ZenkTrigger::onTriggerStay)
      .Field("onTriggerExit", &ZenkTrigger::onTriggerExit)
      .Field("hasTriggered", &ZenkTrigger::hasTriggered)
      .Method("ResetTrigger", &ZenkTrigger::ResetTrigger);
}

void ZenkTrigger::OnCreate() {
  const std::string base = path() + " ZenkTrigger.";
  onTriggerEnter.SetLabel(base + "onTriggerEnter");
  onTriggerStay.SetLabel(base + "onTriggerStay");
  onTriggerExit.SetLabel(base + "onTriggerExit");
}

void ZenkTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!hasTriggered && other.CompareTag(targetTag)) onTriggerEnter.Invoke();
}

void ZenkTrigger::OnTriggerStay(engine::Collider& other) {
  if (!hasTriggered && other.CompareTag(targetTag)) onTriggerStay.Invoke();
}

void ZenkTrigger::OnTriggerExit(engine::Collider& other) {
  if (hasTriggered || !other.CompareTag(targetTag)) return;
  // Set before the hook runs, so a response that calls ResetTrigger leaves the trigger armed; the
  // other order would overwrite that reset. A repeating trigger stores false here.
  hasTriggered = triggerOnce;
  onTriggerExit.Invoke();
}

}  // namespace ZENKTOOLS::Gameplay::EventSystem
