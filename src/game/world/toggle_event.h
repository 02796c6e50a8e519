#pragma once
// A switch that raises onToggle and then onToggleOn or onToggleOff; a one-shot toggle fires
// once for the life of the scene.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

class ToggleEvent : public engine::Behaviour {
  VESK_TYPE(ToggleEvent, engine::Behaviour)

  bool isOn = false;
  bool triggerOnce = false;
  engine::Hook<> onToggle;
  engine::Hook<> onToggleOn;
  engine::Hook<> onToggleOff;

  // Inverts isOn; the on/off hook follows isOn as it is after onToggle's handlers ran.
  void Toggle();
  void Toggle(bool on);
  [[nodiscard]] bool HasTriggered() const { return hasTriggered; }

  void OnCreate() override;

  static void RegisterType();

 protected:
  bool hasTriggered = false;
};

}  // namespace ZENKTOOLS::Gameplay::EventSystem
