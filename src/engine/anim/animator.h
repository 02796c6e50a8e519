#pragma once
// Plays a controller's state machine on its object: parameters drive transitions, the current
// state's clip poses the object and its children, events call methods by name. Advanced by the
// AnimatorSystem each frame (phase 7) with scaled time unless updateMode says otherwise.
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/animator_update_mode.h"
#include "engine/anim/clip_binding.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Animator : public Behaviour {
  VESK_TYPE(Animator, Behaviour)
  static void RegisterType();

  Ref<AnimatorController> controller;
  float speed = 1;  // multiplies every state's speed [>= 0]
  // The root's own localPosition curve moves the object onward (in its facing) instead of
  // setting its position.
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Parameters. Unknown names, or names of another type, are logged once each and ignored.
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  // Stays set until a transition uses it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  [[nodiscard]] bool GetBool(const std::string& name) const;
  [[nodiscard]] int GetInteger(const std::string& name) const;
  [[nodiscard]] float GetFloat(const std::string& name) const;
  [[nodiscard]] bool HasParameter(std::string_view name) const;

  // Switches to `state` at once. A request for the state already playing leaves it running.
  void Play(const std::string& state);
  // Enters (or re-enters) `state` at `normalizedTime` passes [>= 0].
  void Play(const std::string& state, float normalizedTime);

  [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo() const;
  [[nodiscard]] std::string_view currentStateName() const;  // "" before the first state
  [[nodiscard]] bool IsInState(std::string_view state) const { return currentStateName() == state; }
  // Transitions switch at once; there is never a blend in progress.
  [[nodiscard]] bool isInTransition() const { return false; }

  // State behaviours: one made for this animator, told about `state` only.
  template <typename T>
  T& AddStateBehaviour(const std::string& state) {
    auto b = std::make_unique<T>();
    T& ref = *b;
    AddStateBehaviour(state, std::move(b));
    return ref;
  }
  void AddStateBehaviour(const std::string& state, std::unique_ptr<StateMachineBehaviour> behaviour);
  // The first state behaviour of type T: those the controller names, then those added in code.
  template <typename T>
  [[nodiscard]] T* GetBehaviour() const {
    for (const auto& b : made_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    for (const auto& [state, b] : added_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // Advances by `seconds` of animation time [>= 0] (before `speed`); the system calls it.
  void Advance(float seconds);
  // Forgets the bound targets so that the next frame finds them again (after the hierarchy changed).
  void Rebind();

  void OnEnable() override;

 private:
  struct ParamValue {
    bool b = false;
    int i = 0;
    float f = 0;
  };

  bool EnsureReady();
  void EnterState(int index, float normalizedStart);
  void TakeTransitions();
  [[nodiscard]] bool ConditionsHold(const AnimatorController::PreparedTransition& t) const;
  void FireEvents(double from, double to, bool includeFrom);
  void MoveRoot(double from, double to);
  [[nodiscard]] float StateLength(int index) const;
  [[nodiscard]] const AnimationClip* StateClip(int index) const;
  [[nodiscard]] double WrappedTime() const;
  [[nodiscard]] ParamValue* Param(const std::string& name, AnimatorParameterType type, const char* use);
  [[nodiscard]] const ParamValue* Param(const std::string& name, AnimatorParameterType type) const;
  void StateCallback(int index, int which);
  void IndexAdded(const std::string& state, StateMachineBehaviour& behaviour);

  ObjectHandle readyFor_{};  // the controller the runtime state was built for
  bool usable_ = false;
  std::vector<ParamValue> params_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> made_;  // named by the controller's states
  // Added in code; kept when the controller changes.
  std::vector<std::pair<std::string, std::unique_ptr<StateMachineBehaviour>>> added_;
  std::vector<std::vector<StateMachineBehaviour*>> behaviours_;  // by state index
  std::uint64_t readySerial_ = 0;  // counts rebuilds, so callbacks can tell theirs are gone
  int state_ = -1;
  double time_ = 0;  // seconds in the state, unwrapped
  bool freshState_ = false;  // events at the state's start time still due
  std::uint64_t stateSerial_ = 0;
  ClipBinding binding_;
  bool bound_ = false;
  std::unordered_set<std::string> warned_;  // warnings already given
};

}  // namespace engine
