/*
 * Merges the on-screen widgets with keyboard and mouse, keeping no state between calls: the
 * queries read the referenced widgets and the input at the moment they are asked. A disabled rig
 * answers zero or false, and a widget that is unset or disabled is passed over. Movement takes a
 * single source, look adds its sources together, and a press counts from either.
 */
#include "kits/touch/touch_control_rig.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "kits/touch/joystick.h"
#include "kits/touch/keyboard_axes.h"
#include "kits/touch/look_pad.h"
#include "kits/touch/touch_button.h"

namespace touch {

TouchControlRig* TouchControlRig::Find(engine::World& world) { return world.FindObjectOfType<TouchControlRig>(); }

// An active stick decides alone, even when it reads zero; keyboardAndMouse matters only without
// one.
glm::vec2 TouchControlRig::MoveAxes() const {
  if (!isActiveAndEnabled()) return {0.f, 0.f};
  // The joystick reads the keys itself; without one the rig does.
  if (const Joystick* stick = moveStick.get(); stick && stick->isActiveAndEnabled()) return stick->Direction();
  if (!keyboardAndMouse) return {0.f, 0.f};
  return KeyboardAxes();
}

glm::vec2 TouchControlRig::LookDelta() const {
  if (!isActiveAndEnabled()) return {0.f, 0.f};
  // With a pad delta of (4, 0), a locked mouse delta of (10, 0) and a mouseLookScale of 0.5 the
  // sum is (9, 0). The pad has already applied its own scale.
  glm::vec2 d{0.f};
  if (const LookPad* pad = lookPad.get(); pad && pad->isActiveAndEnabled()) d += pad->LookDelta();
  // An unlocked mouse is pointing at the UI, not looking.
  if (keyboardAndMouse && engine::Cursor::lockState() == engine::CursorLockMode::Locked)
    d += engine::Input::mouseDelta() * mouseLookScale;
  return d;
}

bool TouchControlRig::InteractPressed() const {
  if (!isActiveAndEnabled()) return false;
  if (const TouchButton* b = interactButton.get(); b && b->isActiveAndEnabled() && b->GetButtonDown()) return true;
  return keyboardAndMouse && engine::Input::GetKeyDown(engine::Key::E);
}

bool TouchControlRig::MenuPressed() const {
  if (!isActiveAndEnabled()) return false;
  if (const TouchButton* b = menuButton.get(); b && b->isActiveAndEnabled() && b->GetButtonDown()) return true;
  return keyboardAndMouse && engine::Input::GetKeyDown(engine::Key::Escape);
}

engine::GameObject* TouchControlRig::controlsRoot() const {
  engine::GameObject* parent = gameObject().parent();
  return parent ? parent->parent() : nullptr;
}

void TouchControlRig::RegisterType() {
  engine::Register<TouchControlRig>()
      .Field("moveStick", &TouchControlRig::moveStick)
      .Field("lookPad", &TouchControlRig::lookPad)
      .Field("interactButton", &TouchControlRig::interactButton)
      .Field("menuButton", &TouchControlRig::menuButton)
      .Field("keyboardAndMouse", &TouchControlRig::keyboardAndMouse)
      .Field("mouseLookScale", &TouchControlRig::mouseLookScale);
}

}  // namespace touch
