#pragma once
// The game on the clown test scenes (tests/game/assets/clown): menu 0, gameplay house 1,
// mini-game 2, over a settings store the test owns and a fresh user data folder for saves.
// Input goes in as a person gives it: taps on widgets and drags of the joystick.
#include "engine/app/analytics_recorder.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "support/log_capture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {
class KillerClown;
}

namespace house_test {

class HouseWorld {
 public:
  static constexpr double kFrame = 1.0 / 50.0;  // seconds

  // `difficulty` is stored before the world starts; below 0 leaves the key missing.
  explicit HouseWorld(int difficulty = -1);
  ~HouseWorld();

  // Loads a build-list scene now and runs one frame; false (with the errors in `failure`).
  [[nodiscard]] bool Open(int buildIndex);
  void Step(int frames = 1);
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Steps until `done` holds [at most `seconds`]; false when it never does.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double seconds);
  [[nodiscard]] bool FinishLoading();

  // One tap on the widget at `path`, then the frame that delivers it; false when it cannot be
  // tapped (hidden, covered, not interactable).
  [[nodiscard]] bool Tap(const std::string& path);
  // Holds the joystick pushed by `offset` pixels from its centre (up is forward) until Release.
  void HoldStick(glm::vec2 offset);
  void ReleaseStick();

  [[nodiscard]] int ActiveIndex() const { return scenes->activeBuildIndex(); }
  [[nodiscard]] engine::GameObject* Find(const std::string& path) const { return world->Find(path); }
  [[nodiscard]] engine::GameObject* Player() const;
  [[nodiscard]] vesk::KillerClown* Clown() const;
  [[nodiscard]] std::string TextOf(const std::string& path) const;
  [[nodiscard]] std::vector<std::string> Errors() const { return log.errors(); }

  testing_support::LogCapture log;  // first: outlives the world's last lines
  engine::AnalyticsRecorder analytics;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::filesystem::path dataDir;
  std::unique_ptr<engine::World> world;
  engine::SceneManager* scenes = nullptr;
  std::unique_ptr<engine::InputScript> input;
  std::string failure;

 private:
  static constexpr int kStickFinger = 7;
  bool stickHeld_ = false;
  glm::vec2 stickCentre_{0.f};
};

// Log lines that are exactly `text` (the panels' own lines, not others that contain it).
[[nodiscard]] inline int Exactly(const testing_support::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.text == text;
  return n;
}

}  // namespace house_test
