#pragma once
// A trigger volume that reports the player (bodies tagged "Player") entering and leaving.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class TriggerEvent : public engine::Behaviour {
  VESK_TYPE(TriggerEvent, engine::Behaviour)

  engine::Hook<> onTriggerEnter;
  engine::Hook<> onTriggerExit;

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterType();
};

}  // namespace vesk
