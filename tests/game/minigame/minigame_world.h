#pragma once
// A game world on the mini-game test scenes (tests/game/assets/minigame): 0 a menu with the scene
// manager and the kit's core, 1 a gameplay scene with the player's start point, 2 the race. Frames
// have a fixed length; the stick is driven by a finger, as a player would.
#include "engine/app/screen.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_script.h"
#include "game/audio/sound_manager.h"
#include "game/minigame/aiplayer.h"
#include "game/minigame/enem_ctr.h"
#include "game/minigame/player_controller.h"
#include "game/minigame/register_types.h"
#include "game/minigame/ui_manager.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace minigame_test {

inline const char* kAssetRoot = VESK_SOURCE_DIR "/tests/game/assets/minigame";
inline constexpr int kMenu = 0;
inline constexpr int kGameplay = 1;
inline constexpr int kRace = 2;
inline const char* kStick = "/Canvas/GameplayPanel/Joystick";

class MiniWorld {
 public:
  explicit MiniWorld(double frameSeconds = 1.0 / 60.0, std::uint64_t seed = 17) : frame_(frameSeconds) {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameMinigameTypes();
    engine::Random::Seed(seed);
    engine::Time::SetTimeScale(1.f);
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(800, 600);
    world_ = std::make_unique<engine::World>();
    engine::LoadErrors errors;
    scenes_ = &engine::EngineRuntime::Install(*world_, {kAssetRoot, {}, &store_}, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    scenes_->SetStepwise(1000);
    input_ = std::make_unique<engine::InputScript>(*world_);
  }
  ~MiniWorld() {
    input_.reset();
    world_.reset();
    engine::Screen::ResetState();
    engine::Log::SetEnabled(true);  // the scene manager switches the process-wide flag
  }

  // Loads a scene now and runs its first frame.
  [[nodiscard]] bool Open(int buildIndex) {
    engine::LoadErrors errors;
    const bool ok = scenes_->LoadSceneNow(buildIndex, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    if (ok) Step();
    return ok;
  }
  void Step(int frames = 1) {
    for (int k = 0; k < frames; ++k) world_->Step(frame_);
  }
  // Whole frames covering `seconds`.
  void StepFor(double seconds) { Step(static_cast<int>(seconds / frame_ + 0.5)); }
  // Steps until `done` holds; false when it does not within `seconds`.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
    for (double t = 0; t <= seconds; t += frame_) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // A tap on a widget, then the frame that delivers it.
  void Tap(const std::string& path) {
    const engine::ClickResult r = engine::UiScript(*world_).Click(path);
    ASSERT_TRUE(r) << r.message;
    Step();
  }
  // Holds the stick at `offset` of full scale (0 releases it); takes effect next frame.
  void Stick(glm::vec2 offset) {
    const engine::ClickResult r = engine::UiScript(*world_).Check(kStick);
    ASSERT_TRUE(r) << r.message;
    const glm::vec2 target = r.point + offset * 100.f;  // the stick is 200 pixels wide
    if (offset == glm::vec2(0.f)) {
      if (held_) input_->TouchUp(kFinger, r.point);
      held_ = false;
      return;
    }
    if (!held_) input_->TouchDown(kFinger, r.point);
    input_->TouchMove(kFinger, target);
    held_ = true;
  }

  engine::World& world() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  engine::SceneManager& scenes() { return *scenes_; }
  testing_support::LogCapture& log() { return log_; }
  double frame() const { return frame_; }

  engine::GameObject* Find(const std::string& path) const { return world_->Find(path); }
  vesk::enemCtr& Doll() const { return *world_->FindObjectOfType<vesk::enemCtr>(); }
  vesk::UiManager& Ui() const { return *world_->FindObjectOfType<vesk::UiManager>(); }
  vesk::PlayerController& Runner() const { return *world_->FindObjectOfType<vesk::PlayerController>(); }
  std::vector<vesk::aiplayer*> Contestants() const { return world_->FindObjectsOfType<vesk::aiplayer>(); }
  bool Active(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // The bank source of `name`, or null.
  engine::AudioSource* Sound(const std::string& name) const {
    vesk::SoundManager* bank = vesk::SoundManager::instance.get();
    vesk::Sounds* s = bank ? bank->Find(name) : nullptr;
    return s ? s->audio.get() : nullptr;
  }
  bool Playing(const std::string& name) const {
    engine::AudioSource* s = Sound(name);
    return s && s->isPlaying();
  }

 private:
  static constexpr int kFinger = 3;
  testing_support::LogCapture log_;  // first: outlives the world's last lines
  engine::SettingsStore store_ = engine::SettingsStore::InMemory();
  std::unique_ptr<engine::World> world_;
  engine::SceneManager* scenes_ = nullptr;
  std::unique_ptr<engine::InputScript> input_;
  double frame_;
  bool held_ = false;
};

}  // namespace minigame_test
