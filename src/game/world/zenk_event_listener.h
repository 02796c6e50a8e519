#pragma once
// Answers a ZenkEvent with its response hook while it is enabled.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "game/world/zenk_event.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

class ZenkEventListener : public engine::Behaviour {
  VESK_TYPE(ZenkEventListener, engine::Behaviour)

  engine::Ref<ZenkEvent> zenkEvent;
  engine::Hook<> response;

  virtual void Respond();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType();
};

}  // namespace ZENKTOOLS::Gameplay::EventSystem
