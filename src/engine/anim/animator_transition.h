#pragma once
// A move from one state (or from any state) to another when every condition holds and, with
// an exit time, once the source state has played that far. Transitions switch at once.
#include "engine/anim/animator_condition.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorTransition {
  VESK_RECORD(AnimatorTransition)

  // Source state name; "" or "Any" for a transition from any state.
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state [>= 0]
  float offset = 0;    // normalized start time in the destination [0, 1]
  // Any-state transitions only: whether they may re-enter the state already playing.
  bool canTransitionToSelf = false;
};

void RegisterAnimatorTransition();

}  // namespace engine
