/*
 * Registers the fields of an animation event by name, so that type-driven code can reach them
 * without knowing the struct.
 */
#include "engine/anim/animation_event.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterAnimationEvent() {
  Register<AnimationEvent>()
      .Field("time", &AnimationEvent::time)
      .Field("function", &AnimationEvent::function)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
}

}  // namespace engine
