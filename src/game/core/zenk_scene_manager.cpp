/*
 * Loads a scene behind a loading screen, one load at a time. Both LoadScene overloads lead to the
 * same routine, which fills the bar frame by frame, decides when the new scene may activate and
 * hides the screen at the end. isLoading_ ties them together: the routine sets it, and LoadScene
 * ignores requests until it is cleared.
 */
#include "game/core/zenk_scene_manager.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <memory>

namespace ZENKTOOLS::LevelManagement {

int ZenkSceneManager::GetCurrentSceneIndex() const { return vesk::WorldLookup::Scenes().activeBuildIndex(); }

void ZenkSceneManager::LoadScene(int sceneBuildIndex) {
  if (isLoading_) return;
  StartRoutine(LoadSceneRoutine(sceneBuildIndex));
}

void ZenkSceneManager::LoadScene(const std::string& sceneName) {
  LoadScene(vesk::WorldLookup::Scenes().IndexOf(sceneName));
}

engine::Routine ZenkSceneManager::LoadSceneRoutine(int sceneBuildIndex) {
  isLoading_ = true;
  loadingScreen->SetActive(true);
  progressBar->SetFillAmount(0.f);
  std::shared_ptr<engine::SceneLoadOperation> op = vesk::WorldLookup::Scenes().LoadSceneAsync(sceneBuildIndex);
  // Held back so that the new scene cannot take over before the loop below has begun moving the
  // bar.
  if (op) op->SetAllowSceneActivation(false);
  // A refused, failed or replaced load never switches; end it rather than stay loading for good.
  while (op && !op->failed() && !op->cancelled() && (!op->isDone() || progressBar->fillAmount() <= kThreshold)) {
    if (useConsistentLoadingSpeed) {
      // At speed 5 and a frame of 0.02 s, t is 0.1, so a bar at 0.5 moves to 0.55. The clamp keeps
      // a long frame from pushing the fill past 1.
      const float t = std::clamp(consistentLoadingSpeed * engine::Time::deltaTime(), 0.f, 1.f);
      const float f = progressBar->fillAmount();
      progressBar->SetFillAmount(f + (1.f - f) * t);
      op->SetAllowSceneActivation(progressBar->fillAmount() >= kThreshold);
    } else {
      progressBar->SetFillAmount(op->progress());
      op->SetAllowSceneActivation(true);
    }
    co_await engine::NextFrame();
  }
  // Reached at once when no operation came back, so a refused load still clears the flag and hides
  // the screen.
  isLoading_ = false;
  if (op) op->SetAllowSceneActivation(true);
  loadingScreen->SetActive(false);
}

void ZenkSceneManager::RegisterType() {
  engine::Register<ZENKTOOLS::Core::Singleton<ZenkSceneManager>>().Field(
      "destroyOnLoad", &ZenkSceneManager::destroyOnLoad);
  engine::Register<ZenkSceneManager>()
      .Field("progressBar", &ZenkSceneManager::progressBar)
      .Field("loadingScreen", &ZenkSceneManager::loadingScreen)
      .Field("useConsistentLoadingSpeed", &ZenkSceneManager::useConsistentLoadingSpeed)
      .Field("consistentLoadingSpeed", &ZenkSceneManager::consistentLoadingSpeed)
      .Method("LoadScene", engine::Overload<int>(&ZenkSceneManager::LoadScene))
      .Method("LoadScene", engine::Overload<const std::string&>(&ZenkSceneManager::LoadScene))
      .Routine("LoadSceneRoutine", &ZenkSceneManager::LoadSceneRoutine);
}

}  // namespace ZENKTOOLS::LevelManagement
