/*
 * Registers a key's time with both its scalar and vector payloads.
 */
#include "engine/anim/keyframe.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterKeyframe() {
  Register<Keyframe>().Field("time", &Keyframe::time).Field("value", &Keyframe::value).Field("vector", &Keyframe::vector);
}

}  // namespace engine
