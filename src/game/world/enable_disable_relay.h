#pragma once
// Reports its component (normally its object) becoming enabled or disabled.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class EnableDisableRelay : public engine::Behaviour {
  VESK_TYPE(EnableDisableRelay, engine::Behaviour)

  engine::Hook<> onObjectEnabled;
  engine::Hook<> onObjectDisabled;

  void OnCreate() override;
  void OnEnable() override { onObjectEnabled.Invoke(); }
  void OnDisable() override { onObjectDisabled.Invoke(); }

  static void RegisterType();
};

}  // namespace vesk
