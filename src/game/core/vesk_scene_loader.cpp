/*
 * Lets buttons and hooks prepare and start loads on the shared VeskSceneManager. The setters leave
 * the kind of load, its target and its object lists on the manager, and Load acts on them, so they
 * must be called before it.
 */
#include "game/core/vesk_scene_loader.h"

#include "engine/core/type_builder.h"
#include "game/core/vesk_scene_manager.h"

namespace vesk {

VeskSceneManager& VeskSceneLoader::Manager() { return *engine::Ref<VeskSceneManager>(VeskSceneManager::Instance()); }

void VeskSceneLoader::SetFakeLoadingStatus(bool active) { Manager().isFakeLoading = active; }

void VeskSceneLoader::SetLoadSceneIndex(int index) { Manager().sceneToLoad = index; }

void VeskSceneLoader::SetObjs() {
  VeskSceneManager& m = Manager();
  // Passing this as owner ties the shared lists to the component's life; once it is destroyed the
  // manager uses the copies taken here.
  m.SetObjsToLoad(objsToLoad, this);
  m.SetObjsToDeload(objsToDeLoad, this);
}

void VeskSceneLoader::ShowLoadingScreen(bool active) { Manager().ShowLoadingScreen(active); }

void VeskSceneLoader::LoadObjects() { Manager().LoadObjects(); }

void VeskSceneLoader::Load() {
  VeskSceneManager& m = Manager();
  // The branches differ while a load is running: LoadScene is then dropped, but LoadObjects starts
  // regardless.
  if (m.isFakeLoading) {
    m.LoadObjects();
  } else {
    m.LoadScene(m.sceneToLoad);
  }
}

// Leaves sceneToLoad and isFakeLoading alone, so a prepared load stays as it was.
void VeskSceneLoader::RestartScene() {
  VeskSceneManager& m = Manager();
  m.LoadScene(m.GetCurrentSceneIndex());
}

// With index 1 active this asks for 2; from a scene outside the build list the index is -1, so it
// asks for 0.
void VeskSceneLoader::LoadNextScene() {
  VeskSceneManager& m = Manager();
  m.LoadScene(m.GetCurrentSceneIndex() + 1);
}

void VeskSceneLoader::RegisterType() {
  engine::Register<VeskSceneLoader>()
      .Field("objsToLoad", &VeskSceneLoader::objsToLoad)
      .Field("objsToDeLoad", &VeskSceneLoader::objsToDeLoad)
      .Method("SetFakeLoadingStatus", &VeskSceneLoader::SetFakeLoadingStatus)
      .Method("SetLoadSceneIndex", &VeskSceneLoader::SetLoadSceneIndex)
      .Method("SetObjs", &VeskSceneLoader::SetObjs)
      .Method("ShowLoadingScreen", &VeskSceneLoader::ShowLoadingScreen)
      .Method("LoadObjects", &VeskSceneLoader::LoadObjects)
      .Method("Load", &VeskSceneLoader::Load)
      .Method("RestartScene", &VeskSceneLoader::RestartScene)
      .Method("LoadNextScene", &VeskSceneLoader::LoadNextScene);
}

}  // namespace vesk
