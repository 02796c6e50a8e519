#pragma once
// The toolkit's plainer scene manager (used by its generic level screens and SceneLoader): the
// same guarded asynchronous load behind a loading screen, with the bar drawn as an image fill and
// the simulated speed scaled by the frame time. No hooks, and the time scale is left alone, so
// with a time scale of 0 the simulated bar stands still.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/core/singleton.h"

#include <string>

namespace ZENKTOOLS::LevelManagement {

class ZenkSceneManager : public ZENKTOOLS::Core::Singleton<ZenkSceneManager> {
  VESK_TYPE(ZenkSceneManager, ZENKTOOLS::Core::Singleton<ZenkSceneManager>)
  static void RegisterType();

  static constexpr float kThreshold = 0.98f;  // fill [0, 1] a load must pass before it finishes

  // Build index of the active scene; -1 when it is not from the build list.
  [[nodiscard]] int GetCurrentSceneIndex() const;
  // Ignored while IsLoading(); an unknown index or name ends the load at once (engine-logged).
  void LoadScene(int sceneBuildIndex);
  void LoadScene(const std::string& sceneName);
  [[nodiscard]] bool IsLoading() const { return isLoading_; }

 protected:

  virtual engine::Routine LoadSceneRoutine(int sceneBuildIndex);

  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::GameObject> loadingScreen;
  bool useConsistentLoadingSpeed = false;
  float consistentLoadingSpeed = 5.f;  // fraction of the remaining gap closed per second of scaled time
  bool isLoading_ = false;
};

}  // namespace ZENKTOOLS::LevelManagement
