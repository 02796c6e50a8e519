#pragma once
// The toolkit's forwarder to ZenkSceneManager::Instance(), for buttons and hooks.
#include "engine/core/behaviour.h"

namespace ZENKTOOLS::Utils::MiniComponents::LevelManagement {

class SceneLoader : public engine::Behaviour {
  VESK_TYPE(SceneLoader, engine::Behaviour)
  static void RegisterType();

  void LoadScene(int sceneBuildIndex);
  void RestartScene();
  void LoadNextScene();
};

}  // namespace ZENKTOOLS::Utils::MiniComponents::LevelManagement
