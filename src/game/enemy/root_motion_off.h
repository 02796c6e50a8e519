#pragma once
// On the animation states whose clip must not move the clown (the agent moves it): root motion
// is off while such a state plays and on again when it is left.
#include "engine/anim/state_machine_behaviour.h"

namespace vesk {

class RootMotionOff : public engine::StateMachineBehaviour {
  VESK_TYPE(RootMotionOff, engine::StateMachineBehaviour)

  static void RegisterType();

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace vesk
