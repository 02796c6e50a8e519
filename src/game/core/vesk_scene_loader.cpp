#include "game/core/vesk_scene_loader.h"

#include "game/core/vesk_scene_manager.h"

namespace vesk {

VeskSceneManager& VeskSceneLoader::Manager() { return *engine::Ref<VeskSceneManager>(VeskSceneManager::Instance()); }

void VeskSceneLoader::SetFakeLoadingStatus(bool active) { Manager().isFakeLoading = active; }

void VeskSceneLoader::SetLoadSceneIndex(int index) { Manager().sceneToLoad = index; }

void VeskSceneLoader::SetObjs() {
  VeskSceneManager& m = Manager();
  m.SetObjsToLoad(objsToLoad, this);
  m.SetObjsToDeload(objsToDeLoad, this);
}

void VeskSceneLoader::ShowLoadingScreen(bool active) { Manager().ShowLoadingScreen(active); }

void VeskSceneLoader::LoadObjects() { Manager().LoadObjects(); }

void VeskSceneLoader::Load() {
  VeskSceneManager& m = Manager();
  if (m.isFakeLoading) {
    m.LoadObjects();
  } else {
    m.LoadScene(m.sceneToLoad);
  }
}

void VeskSceneLoader::RestartScene() {
  VeskSceneManager& m = Manager();
  m.LoadScene(m.GetCurrentSceneIndex());
}

void VeskSceneLoader::LoadNextScene() {
  VeskSceneManager& m = Manager();
  m.LoadScene(m.GetCurrentSceneIndex() + 1);
}

}  // namespace vesk
