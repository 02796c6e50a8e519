#pragma once
// A game world on the shipped assets/: every engine system and game type, an in-memory store, a
// navigation cache folder of its own, captured log lines, fixed 60 Hz frames and loads of a
// fixed number of frames.
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "support/log_capture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

[[nodiscard]] std::filesystem::path ShippedAssets();

class ContentWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;  // seconds

  // `navigationCache` empty: a fresh folder removed with the world.
  explicit ContentWorld(std::filesystem::path navigationCache = {});
  ~ContentWorld();
  ContentWorld(const ContentWorld&) = delete;
  ContentWorld& operator=(const ContentWorld&) = delete;

  // Loads a build-list scene now and runs one frame; false (with the loader's errors in
  // `failure`) when it cannot.
  [[nodiscard]] bool Open(int buildIndex);
  void Step(int frames = 1);
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  [[nodiscard]] engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
  [[nodiscard]] std::vector<std::string> Errors() const { return log.errors(); }
  [[nodiscard]] const std::filesystem::path& navigationCache() const { return cache_; }

  testing_support::LogCapture log;  // first, so it outlives the world's shutdown messages
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::World world;
  engine::SceneManager* scenes = nullptr;
  std::string failure;

 private:
  std::filesystem::path cache_;
  bool ownCache_ = false;
};

// The first error line, or "" (for failure messages).
[[nodiscard]] std::string First(const std::vector<std::string>& lines);

}  // namespace content_test
