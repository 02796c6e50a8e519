#pragma once
// Sits on the loading screen: raises onShown when the screen is shown to start a load the caller
// prepared (scenes bind it to VeskSceneLoader.Load). It stays quiet when the screen comes up
// because the scene manager itself is already loading, so every ShowLoadingScreen(true) leads to
// exactly one Load, and a staged load never starts a second one over itself.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace vesk {

class VeskLoadingScreenStarter : public engine::Behaviour {
  VESK_TYPE(VeskLoadingScreenStarter, engine::Behaviour)
  static void RegisterType();

  engine::Hook<> onShown;

  void OnEnable() override;
};

}  // namespace vesk
