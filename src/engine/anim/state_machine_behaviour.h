#pragma once
// Game code attached to a controller state: told when an animator enters, plays and leaves it.
// One instance per animator and state (named in the state's `behaviours`, or added in code).
#include "engine/anim/animator_state_info.h"
#include "engine/core/type_of.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Object {
  VESK_TYPE(StateMachineBehaviour, Object)

  StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  // Each frame the state plays, after its time advanced.
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace engine
