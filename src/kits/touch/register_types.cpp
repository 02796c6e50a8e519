/*
 * Registers the engine's core, input and UI types, then the kit's own four components, whose
 * fields are declared with types from the engine's headers, such as hooks and keys.
 */
#include "kits/touch/register_types.h"

#include "engine/core/register_types.h"
#include "engine/input/register_types.h"
#include "engine/ui/register_types.h"
#include "kits/touch/joystick.h"
#include "kits/touch/look_pad.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_control_rig.h"

namespace touch {

void RegisterTouchTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterInputTypes();
  engine::RegisterUiTypes();
  Joystick::RegisterType();
  LookPad::RegisterType();
  TouchButton::RegisterType();
  TouchControlRig::RegisterType();
}

}  // namespace touch
