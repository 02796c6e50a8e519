/*
 * Loads a scene behind a progress image and, separately, reveals one object after a timed panel.
 * The public load calls just start a routine that goes on over later frames, and the name overload
 * resolves to a build index and joins the index overload. The reveal loads no scene at all.
 */
#include "game/core/scene_handler.h"

#include "engine/core/type_builder.h"
#include "engine/scene/scene_manager.h"
#include "game/core/world_lookup.h"

#include <memory>

namespace vesk {

int SceneHandler::GetCurrentSceneIndex() const { return WorldLookup::Scenes().activeBuildIndex(); }

void SceneHandler::LoadScene(int sceneBuildIndex) { StartRoutine(LoadSceneRoutine(sceneBuildIndex)); }

void SceneHandler::LoadScene(const std::string& sceneName) { LoadScene(WorldLookup::Scenes().IndexOf(sceneName)); }

void SceneHandler::LoadSceneObject(engine::Ref<engine::GameObject> obj) { StartRoutine(LoadSceneObjectRoutine(obj)); }

engine::Routine SceneHandler::LoadSceneRoutine(int sceneBuildIndex) {
  loadingPanel->SetActive(true);
  // Null for an unknown index (engine-logged): there is nothing to wait for.
  std::shared_ptr<engine::SceneLoadOperation> op = WorldLookup::Scenes().LoadSceneAsync(sceneBuildIndex);
  if (!op) co_return;
  // Holds the new scene back so that it cannot switch in before the fill has reached kActivateAt.
  op->SetAllowSceneActivation(false);
  while (!op->isDone()) {
    loadingItem->SetFillAmount(op->progress());
    // A fill of 0.5 keeps waiting; 0.95 passes 0.9 and allows the switch, after which the loop
    // runs on until the operation is done.
    if (loadingItem->fillAmount() >= kActivateAt) op->SetAllowSceneActivation(true);
    co_await engine::NextFrame();
  }
}

engine::Routine SceneHandler::LoadSceneObjectRoutine(engine::Ref<engine::GameObject> obj) {
  loadingPanel->SetActive(false);
  fakedLoadingPanel->SetActive(true);
  // Counts scaled time, so a time scale of 0 holds the reveal.
  co_await engine::Seconds(fakedLoadingPanelDuration);
  // Object first, panel second: the object is already active when its cover goes.
  obj->SetActive(true);
  fakedLoadingPanel->SetActive(false);
}

void SceneHandler::RegisterType() {
  engine::Register<SceneHandler>()
      .Field("loadingItem", &SceneHandler::loadingItem)
      .Field("loadingPanel", &SceneHandler::loadingPanel)
      .Field("fakedLoadingPanel", &SceneHandler::fakedLoadingPanel)
      .Field("fakedLoadingPanelDuration", &SceneHandler::fakedLoadingPanelDuration)
      .Method("LoadScene", engine::Overload<int>(&SceneHandler::LoadScene))
      .Method("LoadScene", engine::Overload<const std::string&>(&SceneHandler::LoadScene))
      .Method("LoadSceneObject", &SceneHandler::LoadSceneObject)
      .Routine("LoadSceneRoutine", &SceneHandler::LoadSceneRoutine)
      .Routine("LoadSceneObjectRoutine", &SceneHandler::LoadSceneObjectRoutine);
}

}  // namespace vesk
