#pragma once
// The whole game on the shipped assets, headless: every type registered, the engine systems, the
// shipped ad networks and a fresh in-memory device store (keep the store to "restart the
// program"), a 1280 x 720 screen and 60 frames a second.
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "support/log_capture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shipped_test {

[[nodiscard]] std::filesystem::path AssetRoot();

class ShippedWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;  // seconds
  static constexpr double kWait = 20;            // seconds: any load or panel within that

  explicit ShippedWorld(engine::SettingsStore& store);
  ~ShippedWorld();
  ShippedWorld(const ShippedWorld&) = delete;
  ShippedWorld& operator=(const ShippedWorld&) = delete;

  testing_support::LogCapture log;  // first: outlives the world's last lines
  engine::World world;
  engine::SceneManager* scenes = nullptr;
  std::string failure;

  // Loads a build-list scene now and runs one frame.
  [[nodiscard]] bool Open(int buildIndex);
  void Step(int frames = 1);
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Steps until `done` holds, at most `seconds`; `each` runs after every frame.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, const std::function<void()>& each = {},
                               double seconds = kWait);
  // A tap at the centre of the widget at `path`, and the frame that delivers it; false (with the
  // reason in `failure`) when a finger could not press it.
  [[nodiscard]] bool Tap(const std::string& path);

  [[nodiscard]] int ActiveIndex() const { return scenes->activeBuildIndex(); }
  // Active objects only, as the engine's Find.
  [[nodiscard]] engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
  // Also an inactive object under an active root ("/Canvas/BabyLevels").
  [[nodiscard]] engine::GameObject* FindAny(const std::string& path) const;
  [[nodiscard]] std::vector<std::string> Errors() const { return log.errors(); }
};

}  // namespace shipped_test
