/*
 * Turns pointer events and an optional key into one button state. Fingers are counted, so only the
 * first one down and the last one up make an edge; each edge stores its frame number, which the
 * queries compare with the current frame, and raises its hook. The key's state is not stored: the
 * queries ask the input directly, and OnUpdate raises the hooks for it.
 */
#include "kits/touch/touch_button.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"

namespace touch {

namespace {
bool KeyHeld(engine::Key k) { return k != engine::Key::None && engine::Input::GetKey(k); }
}  // namespace

void TouchButton::OnCreate() {
  onPressed.SetLabel(path() + " TouchButton.onPressed");
  onReleased.SetLabel(path() + " TouchButton.onReleased");
}

bool TouchButton::isPressed() const { return fingers_ > 0 || (isActiveAndEnabled() && KeyHeld(key)); }

bool TouchButton::GetButtonDown() const {
  if (downFrame_ == engine::Time::frameCount()) return true;
  return isActiveAndEnabled() && key != engine::Key::None && engine::Input::GetKeyDown(key);
}

bool TouchButton::GetButtonUp() const {
  if (upFrame_ == engine::Time::frameCount()) return true;
  return isActiveAndEnabled() && key != engine::Key::None && engine::Input::GetKeyUp(key);
}

// Key presses raise the same hooks as fingers (the pointer events arrive before updates).
void TouchButton::OnUpdate() {
  if (key == engine::Key::None) return;
  if (engine::Input::GetKeyDown(key)) onPressed.Invoke();
  if (engine::Input::GetKeyUp(key)) onReleased.Invoke();
}

void TouchButton::OnPointerDown(const engine::PointerEventData&) {
  if (fingers_++ == 0) {
    downFrame_ = engine::Time::frameCount();
    onPressed.Invoke();
  }
}

void TouchButton::OnPointerUp(const engine::PointerEventData&) {
  // An up can arrive with nothing counted, as when OnDisable cleared the count under a resting
  // finger; the count must not drop below zero.
  if (fingers_ == 0) return;
  if (--fingers_ == 0) {
    upFrame_ = engine::Time::frameCount();
    onReleased.Invoke();
  }
}

void TouchButton::OnDisable() {
  fingers_ = 0;
  downFrame_ = upFrame_ = -1;
}

void TouchButton::RegisterType() {
  engine::Register<TouchButton>()
      .Field("key", &TouchButton::key)
      .Field("onPressed", &TouchButton::onPressed)
      .Field("onReleased", &TouchButton::onReleased);
}

}  // namespace touch
