/*
 * Registers the transition record with the type system: its two state names, its conditions, and
 * the exit time, offset and self-transition settings that AnimatorController::Prepare() copies
 * into prepared form.
 */
#include "engine/anim/animator_transition.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterAnimatorTransition() {
  Register<AnimatorTransition>()
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

}  // namespace engine
