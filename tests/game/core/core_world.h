#pragma once
// A game world on the game-flow test scenes (tests/game/assets/core): menu 0 (the persistent
// scene manager and its loading screen), gameplay 1 (a second manager, touch controls, a kept
// object), minigame 2, broken 3. Scene builds are step-wise, so every load takes a few frames.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "game/core/register_types.h"
#include "game/core/vesk_scene_manager.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace core_test {

inline const char* kAssetRoot = VESK_SOURCE_DIR "/tests/game/assets/core";

class CoreWorld {
 public:
  explicit CoreWorld(int firstScene = 0) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameCoreTypes();
    engine::Random::Seed(7);
    world_ = std::make_unique<engine::World>();
    engine::LoadErrors errors;
    scenes_ = &engine::EngineRuntime::Install(*world_, {kAssetRoot, {}, &store_}, errors);
    EXPECT_TRUE(errors.empty());
    scenes_->SetStepwise(1000);
    if (firstScene >= 0) {
      EXPECT_TRUE(scenes_->LoadSceneNow(firstScene, errors));
      for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    }
  }
  ~CoreWorld() {
    world_.reset();
    // The manager switches the process-wide log flag; later tests expect it on.
    engine::Log::SetEnabled(true);
  }

  engine::World& world() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  engine::SceneManager& scenes() { return *scenes_; }
  testing_support::LogCapture& log() { return log_; }
  vesk::VeskSceneManager& manager() { return *vesk::VeskSceneManager::Instance(); }

  void Step(int frames = 1, double seconds = 0.05) {
    for (int i = 0; i < frames; ++i) world_->Step(seconds);
  }
  // Frames until the manager is idle again [at most `limit`]; -1 when it never is.
  int StepUntilIdle(int limit = 30) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (!manager().IsLoading()) return i;
    }
    return -1;
  }
  engine::GameObject* Find(const std::string& path) { return world_->Find(path); }

 private:
  testing_support::LogCapture log_;  // first: outlives the world's last lines
  engine::SettingsStore store_ = engine::SettingsStore::InMemory();
  std::unique_ptr<engine::World> world_;
  engine::SceneManager* scenes_ = nullptr;
};

// Writes a configured field by its registered name, as a scene would.
inline void SetField(engine::Object& object, const std::string& name, const engine::Value& value) {
  const engine::FieldInfo* field = object.GetType().FindField(name);
  ASSERT_NE(field, nullptr) << name;
  ASSERT_TRUE(field->SetValue(static_cast<engine::Object*>(&object), value)) << name;
}

inline engine::Value GetField(engine::Object& object, const std::string& name) {
  const engine::FieldInfo* field = object.GetType().FindField(name);
  if (!field) return {};
  return field->GetValue(static_cast<engine::Object*>(&object));
}

}  // namespace core_test
