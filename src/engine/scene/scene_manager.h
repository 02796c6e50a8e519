#pragma once
// Scene switching over the build list. A direct LoadScene switches at the end of the frame; an
// asynchronous one reads and parses on a worker thread, builds on the main thread within a
// per-frame budget, and activates at the end of the first frame in which the build is complete
// and activation is allowed. A switch unloads every other scene (OnDisable, OnDestroy) except the
// objects kept across loads. A direct load during an asynchronous one cancels the latter.
//
// Step-wise mode (tests): no worker; the first frame reads and parses, each later frame builds
// a fixed number of objects, so the number of frames a load takes is exact.
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_load_operation.h"

#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class Scene;
class SceneBuilder;
class World;
struct PreparedScene;

class SceneManager : public WorldSystem {
 public:
  // Uses (or adds) the world's AssetDatabase.
  SceneManager(World& world, BuildList list);
  ~SceneManager() override;

  // Before the settings store, which commits at the end of the frame too.
  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::SceneSwitch); }

  [[nodiscard]] const BuildList& buildList() const { return list_; }
  [[nodiscard]] Scene* GetActiveScene() const;
  // -1 when the active scene is not from the build list.
  [[nodiscard]] int activeBuildIndex() const;
  [[nodiscard]] int IndexOf(std::string_view name) const { return list_.IndexOf(name); }

  // Switches at the end of this frame; false (logged) for an unknown index or name.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  // Loads and switches now (start-up and tools), cancelling a pending asynchronous load; false
  // with the loader's errors.
  [[nodiscard]] bool LoadSceneNow(int index, LoadErrors& errors);
  // Null (logged) for an unknown index. A second request replaces a pending one.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

  // Main-thread time an asynchronous build may take per frame [seconds, > 0]; 2 ms by default.
  void SetFrameBudget(double seconds) { budget_ = seconds; }
  // Objects built per frame in step-wise mode; 0 turns step-wise mode off.
  void SetStepwise(std::size_t objectsPerFrame) { stepwise_ = objectsPerFrame; }
  // Errors of the last load that failed.
  [[nodiscard]] const LoadErrors& lastErrors() const { return lastErrors_; }

  void EndOfFrame(World& world) override;

 private:
  struct Pending;

  bool ValidIndex(int index) const;
  void RunDirect(int index);
  void AdvanceAsync();
  void AdvanceAsyncStep();
  void FinishAsync(bool failed);
  void CancelAsync();
  void Switch(Scene& next);
  void Report(const LoadErrors& errors);

  World& world_;
  AssetDatabase& assets_;
  BuildList list_;
  std::optional<int> direct_;
  std::unique_ptr<Pending> pending_;
  std::vector<std::future<PreparedScene>> abandoned_;  // cancelled reads still running
  LoadErrors lastErrors_;
  double budget_ = 0.002;
  std::size_t stepwise_ = 0;
};

}  // namespace engine
