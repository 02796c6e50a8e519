#pragma once
// A headless world with the game's world types, the UI systems and an 800x600 screen, plus the
// small pieces several tests build: animation controllers with named states and parameters, a
// silent clip, inactive objects to configure before their first activation, and a recorder of
// hook calls.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/hook.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/ui/ui_system.h"
#include "game/core/vesk_core.h"
#include "game/world/register_types.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/touch/touch_control_rig.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <memory>
#include <string>
#include <vector>

namespace world_test {

class WorldFixture {
 public:
  explicit WorldFixture(double frameSeconds = 0.1) : w(frameSeconds) {
    vesk::RegisterGameWorldTypes();
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(800, 600);
    engine::Cursor::ResetState();
    engine::Time::SetTimeScale(1.f);
    engine::UiSystem::Install(w.world());
  }
  ~WorldFixture() {
    engine::Screen::ResetState();
    engine::Cursor::ResetState();
    engine::Time::SetTimeScale(1.f);
  }

  // States (the first is the default) and bool/trigger parameters, no transitions.
  engine::AnimatorController& Controller(const std::vector<std::string>& states,
                                         const std::vector<std::string>& bools = {},
                                         const std::vector<std::string>& triggers = {}) {
    auto c = std::make_unique<engine::AnimatorController>();
    for (const auto& s : states) {
      engine::AnimatorState state;
      state.name = s;
      c->states.push_back(state);
    }
    auto param = [&c](const std::string& name, engine::AnimatorParameterType type) {
      engine::AnimatorParameter p;
      p.name = name;
      p.type = type;
      c->parameters.push_back(p);
    };
    for (const auto& b : bools) param(b, engine::AnimatorParameterType::Bool);
    for (const auto& t : triggers) param(t, engine::AnimatorParameterType::Trigger);
    controllers_.push_back(std::move(c));
    return *controllers_.back();
  }
  engine::Animator& AnimatorOn(engine::GameObject& o, engine::AnimatorController& c) {
    auto& a = o.AddComponent<engine::Animator>();
    a.controller = &c;
    return a;
  }

  // Five seconds of silence at 8 kHz (long enough to be counted as playing in a test).
  engine::AudioClip& Clip(const std::string& name) {
    clips_.push_back(engine::AudioClip::FromSamples(name, std::vector<float>(40000, 0.f), 1, 8000));
    return *clips_.back();
  }

  // Made inactive, so that components added to it wait for SetActive(true) to be created.
  engine::GameObject& Inactive(std::string name, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = w.Make(std::move(name), parent);
    o.SetActive(false);
    return o;
  }
  engine::GameObject& Ui(std::string name, engine::GameObject* parent) {
    return testing_support::MakeUiObject(w.world(), std::move(name), parent);
  }

  // What a panel switches: the touch-control root (two levels above a rig) that VeskCore finds,
  // and the kit's interaction manager. Returns the root.
  engine::GameObject& PanelTargets() {
    engine::GameObject& root = w.Make("Controls");
    engine::GameObject& holder = w.Make("Holder", &root);
    w.Make("Rig", &holder).AddComponent<touch::TouchControlRig>();
    core = &w.Make("Core").AddComponent<vesk::VeskCore>();
    interaction = &w.Make("Managers").AddComponent<fpkit::InteractionManager>();
    return root;
  }

  testing_support::TestWorld w;
  vesk::VeskCore* core = nullptr;
  fpkit::InteractionManager* interaction = nullptr;

 private:
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

// Names appended in the order hooks were raised.
struct Recorder {
  std::vector<std::string> calls;
  void Listen(engine::Hook<>& hook, std::string name) {
    hook.AddListener([this, name] { calls.push_back(name); });
  }
  [[nodiscard]] int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name ? 1 : 0;
    return n;
  }
};

}  // namespace world_test
