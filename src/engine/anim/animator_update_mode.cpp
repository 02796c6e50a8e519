/*
 * Registers the two clock choices with the type system under the names "Normal" and
 * "UnscaledTime".
 */
#include "engine/anim/animator_update_mode.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterAnimatorUpdateMode() {
  RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                          {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
}

}  // namespace engine
