#pragma once
// A game world on the test scenes of tests/game/assets, with the engine systems and the game's
// level types, over a settings store the test owns (keep the store to "restart the program").
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "game/levels/levels_data.h"
#include "support/log_capture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace levels_test {

[[nodiscard]] std::filesystem::path TestAssetRoot();

class LevelsWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;  // seconds
  static constexpr int kMaxLoadFrames = 600;

  explicit LevelsWorld(engine::SettingsStore& store);

  engine::World world;
  engine::SceneManager* scenes = nullptr;

  // Loads a build-list scene now and runs one frame; false (with the loader's errors in
  // `failure`) when it cannot.
  [[nodiscard]] bool Open(int buildIndex);
  void Step(int frames = 1);
  // Steps until `done` holds; false when it does not within kMaxLoadFrames.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done);
  // Steps until no scene load of the game's scene manager runs.
  [[nodiscard]] bool FinishLoading();

  [[nodiscard]] int ActiveIndex() const { return scenes->activeBuildIndex(); }
  // The shared level list of this run.
  [[nodiscard]] ZENKTOOLS::LevelManagement::LevelsData& Levels();
  [[nodiscard]] engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
  [[nodiscard]] std::vector<std::string> Errors() const { return log_.errors(); }
  [[nodiscard]] const testing_support::LogCapture& log() const { return log_; }

  std::string failure;

 private:
  testing_support::LogCapture log_;
};

// Stored level flags as the player's device holds them.
[[nodiscard]] bool StoredBool(const engine::SettingsStore& store, const std::string& decoratedKey, bool* value);

}  // namespace levels_test
