#pragma once
// An asynchronous scene load, as SceneManager::LoadSceneAsync returns it. progress() rises from
// 0 to 0.9 while the scene is read, parsed and built, and reads 1 once it is active. With
// allowSceneActivation off the load waits at 0.9 until it is turned back on.
#include "engine/core/async_operation.h"
#include "engine/scene/load_error.h"

#include <memory>

namespace engine {

class Scene;

class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(int buildIndex) : buildIndex_(buildIndex) {}

  [[nodiscard]] bool isDone() const override { return done_; }
  [[nodiscard]] float progress() const override { return progress_; }
  [[nodiscard]] bool allowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }

  [[nodiscard]] int buildIndex() const { return buildIndex_; }
  // Done without switching: the file had errors, or a direct load replaced this one.
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] bool cancelled() const { return cancelled_; }
  [[nodiscard]] const LoadErrors& errors() const { return errors_; }
  // Main-thread time spent on this load: the most in any one frame, and in all [seconds].
  [[nodiscard]] double maxFrameSeconds() const { return maxFrameSeconds_; }
  [[nodiscard]] double totalSeconds() const { return totalSeconds_; }
  // Frames in which the load did main-thread work (activation included).
  [[nodiscard]] int workFrames() const { return workFrames_; }

 private:
  friend class SceneManager;

  int buildIndex_;
  bool done_ = false;
  bool allow_ = true;
  bool failed_ = false;
  bool cancelled_ = false;
  float progress_ = 0.f;
  LoadErrors errors_;
  double maxFrameSeconds_ = 0;
  double totalSeconds_ = 0;
  int workFrames_ = 0;
};

}  // namespace engine
