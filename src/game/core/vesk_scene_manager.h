#pragma once
// The game's one persistent scene manager: every change of scene goes through it. It owns the
// loading screen and its bar, loads a scene by build index behind the screen, and offers a staged
// object swap behind the same screen without changing scene. Callers set sceneToLoad and
// isFakeLoading, then either show the loading screen (whose configuration starts the load through
// VeskSceneLoader::Load) or call LoadScene.
#include "engine/core/hook.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "game/core/singleton.h"

#include <string>
#include <vector>

namespace engine {
class SceneLoadOperation;
}

namespace vesk {

class VeskSceneManager : public ZENKTOOLS::Core::Singleton<VeskSceneManager> {
  VESK_TYPE(VeskSceneManager, ZENKTOOLS::Core::Singleton<VeskSceneManager>)
  static void RegisterType();

  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  // Bar value [0, 1] a load must pass before it may finish.
  static constexpr float kThreshold = 0.98f;

  bool isFakeLoading = false;
  // Applied to the engine's global log flag whenever the manager is enabled: off silences the
  // whole program.
  bool loggingEnabled = false;
  int sceneToLoad = 1;  // build index
  ObjectList objsToLoad;
  ObjectList objsToDeLoad;
  engine::Hook<> onLoadingStart;
  engine::Hook<> onLoadingFinished;

  // Build index of the active scene; -1 when it is not from the build list.
  [[nodiscard]] int GetCurrentSceneIndex() const;
  // Ignored while IsLoading(); an unknown index or name ends the load at once (engine-logged).
  void LoadScene();
  void LoadScene(int sceneBuildIndex);
  void LoadScene(const std::string& sceneName);
  virtual void ShowLoadingScreen(bool active);
  // Takes the caller's list itself: while `owner` lives, later changes to `list` are what the
  // staged load sees. With no owner (or once it is gone) the copy taken now is used.
  void SetObjsToLoad(ObjectList& list, engine::Object* owner = nullptr);
  void SetObjsToDeload(ObjectList& list, engine::Object* owner = nullptr);
  // Starts the staged swap; never refused, even while loading.
  void LoadObjects();
  [[nodiscard]] bool IsLoading() const { return isLoading_; }

  void OnEnable() override;

 protected:

  // One pass of the simulated bar: loadingTime grows by consistentLoadingSpeed (per step, not per
  // second) and the bar closes that fraction (clamped to [0, 1]) of its remaining gap.
  void BarStep();
  virtual engine::Routine LoadSceneRoutine(int sceneBuildIndex);
  virtual engine::Routine LoadObjsRoutine();

  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::GameObject> loadingScreen;
  bool useConsistentLoadingSpeed = false;
  float consistentLoadingSpeed = 5.f;
  float loadingTime = 0.f;
  bool isLoading_ = false;

 private:
  struct SharedList {
    ObjectList* list = nullptr;
    engine::Ref<engine::Object> owner;
  };
  static void Share(ObjectList& field, SharedList& shared, ObjectList& list, engine::Object* owner);
  // What the staged load walks, copied first so that callbacks may change the list meanwhile.
  [[nodiscard]] static ObjectList Snapshot(const ObjectList& field, const SharedList& shared);

  SharedList sharedLoad_;
  SharedList sharedDeLoad_;
};

}  // namespace vesk
