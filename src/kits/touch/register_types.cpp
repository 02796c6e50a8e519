#include "kits/touch/register_types.h"

#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
#include "engine/input/register_types.h"
#include "engine/ui/register_types.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/joystick.h"
#include "kits/touch/look_pad.h"
#include "kits/touch/touch_button.h"
#include "kits/touch/touch_control_rig.h"

namespace touch {

void RegisterTouchTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterInputTypes();
  engine::RegisterUiTypes();
  engine::Register<Joystick>()
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Field("keyboardInput", &Joystick::keyboardInput)
      .Field("knob", &Joystick::knob);
  engine::Register<LookPad>().Field("scale", &LookPad::scale);
  engine::Register<TouchButton>()
      .Field("key", &TouchButton::key)
      .Field("onPressed", &TouchButton::onPressed)
      .Field("onReleased", &TouchButton::onReleased);
  engine::Register<TouchControlRig>()
      .Field("moveStick", &TouchControlRig::moveStick)
      .Field("lookPad", &TouchControlRig::lookPad)
      .Field("interactButton", &TouchControlRig::interactButton)
      .Field("menuButton", &TouchControlRig::menuButton)
      .Field("keyboardAndMouse", &TouchControlRig::keyboardAndMouse)
      .Field("mouseLookScale", &TouchControlRig::mouseLookScale);
}

}  // namespace touch
