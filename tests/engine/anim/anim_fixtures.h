#pragma once
// Small controllers, clips and a recording component shared by the animation tests.
#include "engine/anim/animator.h"
#include "engine/anim/register_types.h"
#include "engine/core/type_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace anim_test {

// Receives animation events and cutscene calls, and has a field for clips to drive.
class EventRecorder : public engine::Behaviour {
  VESK_TYPE(EventRecorder, engine::Behaviour)

  float glow = 0;
  std::vector<std::string> calls;

  void Step() { calls.push_back("Step"); }
  void Hit(int power) { calls.push_back("Hit " + std::to_string(power)); }
  void Say(std::string line) { calls.push_back("Say " + line); }
  [[nodiscard]] int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

// Writes "enter X" and "exit X" into a shared list.
class StateLog : public engine::StateMachineBehaviour {
  VESK_TYPE(StateLog, engine::StateMachineBehaviour)

  std::vector<std::string>* out = nullptr;
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) override { Write("enter", s); }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s) override { Write("exit", s); }

 private:
  void Write(const char* what, const engine::AnimatorStateInfo& s) {
    if (out) out->push_back(std::string(what) + " " + std::string(s.name));
  }
};

inline void RegisterTestTypes() {
  engine::RegisterAnimTypes();
  engine::Register<EventRecorder>()
      .Field("glow", &EventRecorder::glow)
      .Method("Step", &EventRecorder::Step)
      .Method("Hit", &EventRecorder::Hit)
      .Method("Say", &EventRecorder::Say);
  engine::Register<StateLog>();
}

inline engine::Keyframe Key(float time, float value) { return {time, value, glm::vec4(0.f)}; }
inline engine::Keyframe Key(float time, glm::vec4 v) { return {time, 0.f, v}; }

inline engine::AnimatorTransition Transition(std::string from, std::string to,
                                             std::vector<engine::AnimatorCondition> conditions) {
  engine::AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

// Idle <-> Walk on the bool "walking"; any state -> Attack on the trigger "attack"; Attack
// returns to Idle when its one-second clip ends.
inline std::unique_ptr<engine::AnimatorController> WalkAttackController(engine::AnimationClip& attackClip) {
  using engine::ConditionMode;
  auto c = std::make_unique<engine::AnimatorController>();
  c->parameters = {{"walking", engine::AnimatorParameterType::Bool},
                   {"attack", engine::AnimatorParameterType::Trigger},
                   {"speed", engine::AnimatorParameterType::Float}};
  c->states = {{"Idle", {}, 1.f, true, {}}, {"Walk", {}, 1.f, true, {}}, {"Attack", &attackClip, 1.f, false, {}}};
  c->transitions = {Transition("Idle", "Walk", {{"walking", ConditionMode::If, 0}}),
                    Transition("Walk", "Idle", {{"walking", ConditionMode::IfNot, 0}}),
                    Transition("Any", "Attack", {{"attack", ConditionMode::If, 0}}),
                    Transition("Attack", "Idle", {})};
  c->defaultState = "Idle";
  return c;
}

}  // namespace anim_test
