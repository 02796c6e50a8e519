/*
 * Turns bound calls into loads on the shared ZenkSceneManager. The component holds no state: a
 * call looks the manager up afresh through Manager(), which throws when there is none.
 */
#include "game/core/scene_loader.h"

#include "engine/core/type_builder.h"
#include "game/core/zenk_scene_manager.h"

namespace ZENKTOOLS::Utils::MiniComponents::LevelManagement {

namespace {
using ZENKTOOLS::LevelManagement::ZenkSceneManager;
// Throws engine::MissingReference (after the base's own error line) when there is none.
ZenkSceneManager& Manager() { return *engine::Ref<ZenkSceneManager>(ZenkSceneManager::Instance()); }
}  // namespace

void SceneLoader::LoadScene(int sceneBuildIndex) { Manager().LoadScene(sceneBuildIndex); }

void SceneLoader::RestartScene() {
  ZenkSceneManager& m = Manager();
  m.LoadScene(m.GetCurrentSceneIndex());
}

// With index 1 active this asks for 2. There is no wrap or range check here, so an index past the
// last scene reaches the manager as it is.
void SceneLoader::LoadNextScene() {
  ZenkSceneManager& m = Manager();
  m.LoadScene(m.GetCurrentSceneIndex() + 1);
}

void SceneLoader::RegisterType() {
  engine::Register<SceneLoader>()
      .Method("LoadScene", &SceneLoader::LoadScene)
      .Method("RestartScene", &SceneLoader::RestartScene)
      .Method("LoadNextScene", &SceneLoader::LoadNextScene);
}

}  // namespace ZENKTOOLS::Utils::MiniComponents::LevelManagement
