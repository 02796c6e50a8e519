#include "game/levels/level_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "game/core/zenk_scene_manager.h"

namespace ZENKTOOLS::LevelManagement {

namespace {

engine::Ref<ZenkSceneManager> SceneManager() { return ZenkSceneManager::Instance(); }

// Switched on from `top` down to `object`. While a scene activates, children of the object
// being created are not active in the hierarchy yet, so their own flags are what counts.
bool ActiveBelow(const engine::GameObject& top, const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent()) {
    if (!o->activeSelf()) return false;
    if (o == &top) return true;
  }
  return false;
}

}  // namespace

void LevelManager::OnCreate() {
  DestroyAllLevels();
  // Built under this object so it lands in this scene, then lifted to the top level: while the
  // scene activates, the active scene may still be another one.
  engine::GameObject* made = engine::SceneLoader::Instantiate(*levelsData->CurrentLevel().levelTemplate, &gameObject());
  if (made) {
    made->SetParent(nullptr, false);
    currentLevel = made->GetComponent<Level>();
  }
  for (LevelUI* panel : {levelStartUI.get(), levelFinishedUI.get(), levelFailedUI.get()})
    if (panel) panel->SetLevelUIData(levelsData->CurrentLevel());
  if (triggerStartOnAwake) StartLevel();
}

void LevelManager::SetCurrentLevelIndex(int index) { levelsData->SetCurrentLevelIndex(index); }

void LevelManager::StartLevel() {
  onLevelStart.Invoke();
  currentLevel->StartLevel();
  engine::Time::SetTimeScale(0.f);
}

void LevelManager::FinishLevel() { onLevelFinished.Invoke(); }

void LevelManager::LevelFailed() { onLevelFailed.Invoke(); }

void LevelManager::RestartLevel() {
  auto manager = SceneManager();
  manager->LoadScene(manager->GetCurrentSceneIndex());
}

void LevelManager::LoadNextLevel() {
  levelsData->SetCurrentLevelIndex(levelsData->CurrentLevelIndex() + 1);
  levelsData->CurrentLevel().Unlock(true);
  SceneManager()->LoadScene(0);
}

void LevelManager::DestroyAllLevels() {
  for (Level* level : gameObject().GetComponentsInChildren<Level>(true))
    if (ActiveBelow(gameObject(), level->gameObject())) engine::Destroy(level->gameObject());
}

void LevelManager::RegisterType() {
  engine::Register<LevelManager>()
      .Field("levelsData", &LevelManager::levelsData)
      .Field("triggerStartOnAwake", &LevelManager::triggerStartOnAwake)
      .Field("onLevelStart", &LevelManager::onLevelStart)
      .Field("onLevelFinished", &LevelManager::onLevelFinished)
      .Field("onLevelFailed", &LevelManager::onLevelFailed)
      .Field("levelStartUI", &LevelManager::levelStartUI)
      .Field("levelFailedUI", &LevelManager::levelFailedUI)
      .Field("levelFinishedUI", &LevelManager::levelFinishedUI)
      .Field("levelsTemplatesPath", &LevelManager::levelsTemplatesPath)
      .Field("currentLevel", &LevelManager::currentLevel)
      .Method("SetCurrentLevelIndex", &LevelManager::SetCurrentLevelIndex)
      .Method("StartLevel", &LevelManager::StartLevel)
      .Method("FinishLevel", &LevelManager::FinishLevel)
      .Method("LevelFailed", &LevelManager::LevelFailed)
      .Method("RestartLevel", &LevelManager::RestartLevel)
      .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
      .Method("DestroyAllLevels", &LevelManager::DestroyAllLevels);
}

}  // namespace ZENKTOOLS::LevelManagement
