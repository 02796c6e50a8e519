/*
 * Registers the state record's fields, including the clip reference and the list of behaviour type
 * names, with the type system.
 */
#include "engine/anim/animator_state.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterAnimatorState() {
  Register<AnimatorState>()
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop)
      .Field("behaviours", &AnimatorState::behaviours);
}

}  // namespace engine
