/*
 * Registers the mouse button names, pairing each string with its enum value.
 */
#include "engine/input/input_event.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterMouseButton() {
  RegisterEnum<MouseButton>("MouseButton",
                            {{"Left", MouseButton::Left}, {"Right", MouseButton::Right}, {"Middle", MouseButton::Middle}});
}

}  // namespace engine
