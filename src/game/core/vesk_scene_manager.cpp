#include "game/core/vesk_scene_manager.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <memory>

namespace vesk {

namespace {
// Failed (bad file) or replaced by another load: such an operation never switches.
bool Abandoned(const engine::SceneLoadOperation& op) { return op.failed() || op.cancelled(); }
}  // namespace

void VeskSceneManager::OnEnable() {
  // A copy on its way out must not reconfigure the program's logging.
  if (isDestroyed()) return;
  engine::Log::SetEnabled(loggingEnabled);
}

int VeskSceneManager::GetCurrentSceneIndex() const { return WorldLookup::Scenes().activeBuildIndex(); }

void VeskSceneManager::LoadScene() { LoadScene(sceneToLoad); }

void VeskSceneManager::LoadScene(int sceneBuildIndex) {
  if (isLoading_) return;
  StartRoutine(LoadSceneRoutine(sceneBuildIndex));
}

void VeskSceneManager::LoadScene(const std::string& sceneName) {
  LoadScene(WorldLookup::Scenes().IndexOf(sceneName));
}

void VeskSceneManager::ShowLoadingScreen(bool active) { loadingScreen->SetActive(active); }

void VeskSceneManager::Share(ObjectList& field, SharedList& shared, ObjectList& list, engine::Object* owner) {
  if (&list == &field) {
    shared = {};
    return;
  }
  field = list;
  shared.list = owner ? &list : nullptr;
  shared.owner = owner;
}

VeskSceneManager::ObjectList VeskSceneManager::Snapshot(const ObjectList& field, const SharedList& shared) {
  if (shared.list && shared.owner) return *shared.list;
  return field;
}

void VeskSceneManager::SetObjsToLoad(ObjectList& list, engine::Object* owner) {
  Share(objsToLoad, sharedLoad_, list, owner);
}

void VeskSceneManager::SetObjsToDeload(ObjectList& list, engine::Object* owner) {
  Share(objsToDeLoad, sharedDeLoad_, list, owner);
}

void VeskSceneManager::LoadObjects() { StartRoutine(LoadObjsRoutine()); }

void VeskSceneManager::BarStep() {
  loadingTime += consistentLoadingSpeed;
  const float t = std::clamp(loadingTime, 0.f, 1.f);
  const float v = progressBar->value();
  progressBar->SetValue(v + (1.f - v) * t);
}

engine::Routine VeskSceneManager::LoadSceneRoutine(int sceneBuildIndex) {
  isLoading_ = true;
  loadingTime = 0.f;
  loadingScreen->SetActive(true);
  onLoadingStart.Invoke();
  progressBar->SetValue(0.f);
  // Null for an index the engine does not know (it logs that).
  std::shared_ptr<engine::SceneLoadOperation> op = WorldLookup::Scenes().LoadSceneAsync(sceneBuildIndex);
  if (op) op->SetAllowSceneActivation(false);
  // A load that can never switch ends here instead of keeping IsLoading set for good, which would
  // drop every later request.
  while (op && !Abandoned(*op) && (!op->isDone() || progressBar->value() <= kThreshold)) {
    if (useConsistentLoadingSpeed) {
      BarStep();
      op->SetAllowSceneActivation(progressBar->value() >= kThreshold);
    } else {
      progressBar->SetValue(op->progress());
      op->SetAllowSceneActivation(true);
    }
    co_await engine::NextFrame();
  }
  isLoading_ = false;
  onLoadingFinished.Invoke();
  if (op) op->SetAllowSceneActivation(true);
  engine::Time::SetTimeScale(1.f);
  loadingScreen->SetActive(false);
}

engine::Routine VeskSceneManager::LoadObjsRoutine() {
  isLoading_ = true;
  loadingTime = 0.f;
  loadingScreen->SetActive(true);
  progressBar->SetValue(0.f);
  onLoadingStart.Invoke();
  // Empty or destroyed entries are skipped: one missing panel must not leave the manager
  // loading for good, which would drop every later load and keep the screen up.
  for (const auto& o : Snapshot(objsToDeLoad, sharedDeLoad_))
    if (o) o->SetActive(false);
  while (isLoading_) {
    BarStep();
    isLoading_ = progressBar->value() <= kThreshold;
    co_await engine::NextFrame();
  }
  for (const auto& o : Snapshot(objsToLoad, sharedLoad_))
    if (o) o->SetActive(true);
  isLoading_ = false;
  onLoadingFinished.Invoke();
  loadingScreen->SetActive(false);
}

void VeskSceneManager::RegisterType() {
  engine::Register<ZENKTOOLS::Core::Singleton<VeskSceneManager>>().Field(
      "destroyOnLoad", &VeskSceneManager::destroyOnLoad);
  engine::Register<VeskSceneManager>()
      .Field("isFakeLoading", &VeskSceneManager::isFakeLoading)
      .Field("loggingEnabled", &VeskSceneManager::loggingEnabled)
      .Field("sceneToLoad", &VeskSceneManager::sceneToLoad)
      .Field("objsToLoad", &VeskSceneManager::objsToLoad)
      .Field("objsToDeLoad", &VeskSceneManager::objsToDeLoad)
      .Field("progressBar", &VeskSceneManager::progressBar)
      .Field("loadingScreen", &VeskSceneManager::loadingScreen)
      .Field("useConsistentLoadingSpeed", &VeskSceneManager::useConsistentLoadingSpeed)
      .Field("consistentLoadingSpeed", &VeskSceneManager::consistentLoadingSpeed)
      .Field("onLoadingStart", &VeskSceneManager::onLoadingStart)
      .Field("onLoadingFinished", &VeskSceneManager::onLoadingFinished)
      .Field("loadingTime", &VeskSceneManager::loadingTime)
      // Scenes pick the form by its argument: none loads sceneToLoad.
      .Method("LoadScene", engine::Overload<>(&VeskSceneManager::LoadScene))
      .Method("LoadScene", engine::Overload<int>(&VeskSceneManager::LoadScene))
      .Method("ShowLoadingScreen", &VeskSceneManager::ShowLoadingScreen)
      .Method("LoadObjects", &VeskSceneManager::LoadObjects)
      .Routine("LoadSceneRoutine", &VeskSceneManager::LoadSceneRoutine)
      .Routine("LoadObjsRoutine", &VeskSceneManager::LoadObjsRoutine);
}

}  // namespace vesk
