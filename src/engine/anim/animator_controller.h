#pragma once
// The state machine an Animator runs: parameters, states, transitions and a default state.
// Its content is plain registered data (a controller file loads into it); Prepare() turns
// names into indices once, lazily on first use.
#include "engine/anim/animator_parameter.h"
#include "engine/anim/animator_state.h"
#include "engine/anim/animator_transition.h"
#include "engine/core/asset.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimatorController : public Asset {
  VESK_TYPE(AnimatorController, Asset)
  static void RegisterType();

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" means the first state

  struct PreparedCondition {
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  struct PreparedTransition {
    int from;  // -1: any state
    int to;
    bool hasExitTime;
    float exitTime;
    float offset;
    bool canTransitionToSelf;
    std::vector<PreparedCondition> conditions;
  };

  // Resolves names; logs each broken entry once and leaves it out. False when nothing usable
  // remains (no states). Runs again after Invalidate().
  [[nodiscard]] bool Prepare();
  void Invalidate() { prepared_ = false; }
  [[nodiscard]] bool prepared() const { return prepared_; }

  // Valid after Prepare().
  [[nodiscard]] int defaultStateIndex() const { return defaultIndex_; }
  [[nodiscard]] int FindState(std::string_view name) const;      // -1 when unknown
  [[nodiscard]] int FindParameter(std::string_view name) const;  // -1 when unknown
  [[nodiscard]] const std::vector<PreparedTransition>& preparedTransitions() const { return preparedTransitions_; }

 private:
  bool prepared_ = false;
  bool usable_ = false;
  int defaultIndex_ = -1;
  std::unordered_map<std::string, int> stateIndex_;
  std::unordered_map<std::string, int> parameterIndex_;
  std::vector<PreparedTransition> preparedTransitions_;
};

}  // namespace engine
