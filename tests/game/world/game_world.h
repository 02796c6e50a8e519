#pragma once
// A whole engine world on the shipped assets (templates, controllers, sounds, materials), with
// the game's world types, an 800x600 screen, scripted input and fixed 1/60 s frames.
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/load_error.h"
#include "engine/store/settings_store.h"
#include "support/log_capture.h"

#include <functional>
#include <string>
#include <vector>

namespace world_test {

class GameWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;  // seconds

  GameWorld();
  ~GameWorld();

  // Loads scene text (templates and assets from the shipped assets folder) and runs one frame.
  [[nodiscard]] bool Load(const std::string& yaml, const std::string& file = "test.scene.yaml");
  void Step(int frames = 1);
  // Steps until `done` holds; false when it does not within `maxFrames`.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200);

  [[nodiscard]] engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
  [[nodiscard]] std::vector<std::string> Errors() const { return log_.errors(); }

  testing_support::LogCapture log_;  // first: outlives the world
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::World world;
  engine::InputScript input{world};
  std::string failure;
};

}  // namespace world_test
