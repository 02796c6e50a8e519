#pragma once
// Forwards button and hook calls to VeskSceneManager::Instance(). Load() is what the loading
// screen calls once it is shown: it starts whatever load the caller prepared on the manager.
// Without a manager the base logs its error and the call does nothing more.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <vector>

namespace vesk {

class VeskSceneManager;

class VeskSceneLoader : public engine::Behaviour {
  VESK_TYPE(VeskSceneLoader, engine::Behaviour)
  static void RegisterType();

  void SetFakeLoadingStatus(bool active);
  void SetLoadSceneIndex(int index);  // build index
  // Hands the manager these very lists (not copies) for the staged load.
  void SetObjs();
  void ShowLoadingScreen(bool active);
  void LoadObjects();
  // The staged load when isFakeLoading, else LoadScene(sceneToLoad).
  void Load();
  void RestartScene();
  void LoadNextScene();

 protected:

  std::vector<engine::Ref<engine::GameObject>> objsToLoad;
  std::vector<engine::Ref<engine::GameObject>> objsToDeLoad;

 private:
  // Throws engine::MissingReference (after the base's own error line) when there is none.
  [[nodiscard]] static VeskSceneManager& Manager();
};

}  // namespace vesk
