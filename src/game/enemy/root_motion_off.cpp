/*
 * Switches the animator's root motion off on entering a state and on when leaving; the earlier
 * setting is not remembered, so leaving turns it on even if it was off before.
 */
#include "game/enemy/root_motion_off.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"

namespace vesk {

void RootMotionOff::RegisterType() { engine::Register<RootMotionOff>(); }

void RootMotionOff::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.applyRootMotion = false;
}

void RootMotionOff::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.applyRootMotion = true;
}

}  // namespace vesk
