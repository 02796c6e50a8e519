#pragma once
// A trigger volume that reports bodies carrying targetTag. A one-shot trigger reports the whole
// first visit (enter, stays, exit) and is silent afterwards until ResetTrigger.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

#include <string>

namespace ZENKTOOLS::Gameplay::EventSystem {

class ZenkTrigger : public engine::Behaviour {
  VESK_TYPE(ZenkTrigger, engine::Behaviour)

  bool triggerOnce = false;
  std::string targetTag;
  engine::Hook<> onTriggerEnter;
  engine::Hook<> onTriggerStay;
  engine::Hook<> onTriggerExit;

  void ResetTrigger() { hasTriggered = false; }
  [[nodiscard]] bool HasTriggered() const { return hasTriggered; }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterType();

 protected:
  bool hasTriggered = false;
};

}  // namespace ZENKTOOLS::Gameplay::EventSystem
