#pragma once
// Reports its component (normally its object) becoming enabled or disabled.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class ActiveStateEvents : public engine::Behaviour {
  VESK_TYPE(ActiveStateEvents, engine::Behaviour)

  engine::Hook<> onEnableEvent;
  engine::Hook<> onDisableEvent;

  void OnCreate() override;
  void OnEnable() override { onEnableEvent.Invoke(); }
  void OnDisable() override { onDisableEvent.Invoke(); }

  static void RegisterType();
};

}  // namespace vesk
