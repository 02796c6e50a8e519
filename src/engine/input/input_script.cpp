/*
 * Turns scripted actions into InputEvents and queues them on the world's input system. Compound
 * gestures are just several events queued in order, so nothing changes until that system next
 * drains its queue.
 */
#include "engine/input/input_script.h"

namespace engine {

InputScript::InputScript(World& world) : system_(&InputSystem::Of(world)) {}

void InputScript::PressKey(Key key) { system_->Queue(InputEvent::KeyDownOf(key)); }
void InputScript::ReleaseKey(Key key) { system_->Queue(InputEvent::KeyUpOf(key)); }
// Down must be queued first: a release of a key that isn't held is ignored, and the key would then
// stay held.
void InputScript::TapKey(Key key) {
  PressKey(key);
  ReleaseKey(key);
}
void InputScript::TypeText(std::string utf8) { system_->Queue(InputEvent::TextOf(std::move(utf8))); }

void InputScript::MoveMouse(glm::vec2 pixels) { system_->Queue(InputEvent::MouseMoveTo(pixels)); }
void InputScript::PressMouse(MouseButton button) { system_->Queue(InputEvent::MouseDownOf(button)); }
void InputScript::ReleaseMouse(MouseButton button) { system_->Queue(InputEvent::MouseUpOf(button)); }
// Button events carry no position; the press lands wherever the last move left the mouse, so the
// move goes first.
void InputScript::ClickMouse(glm::vec2 pixels, MouseButton button) {
  MoveMouse(pixels);
  PressMouse(button);
  ReleaseMouse(button);
}
void InputScript::Scroll(glm::vec2 steps) { system_->Queue(InputEvent::ScrollBy(steps)); }

void InputScript::TouchDown(int fingerId, glm::vec2 pixels) { system_->Queue(InputEvent::TouchDownAt(fingerId, pixels)); }
void InputScript::TouchMove(int fingerId, glm::vec2 pixels) { system_->Queue(InputEvent::TouchMoveTo(fingerId, pixels)); }
void InputScript::TouchUp(int fingerId, glm::vec2 pixels) { system_->Queue(InputEvent::TouchUpAt(fingerId, pixels)); }
void InputScript::TouchCancel(int fingerId) { system_->Queue(InputEvent::TouchCancelOf(fingerId)); }
void InputScript::Tap(glm::vec2 pixels) {
  TouchDown(kTapFingerId, pixels);
  TouchUp(kTapFingerId, pixels);
}

}  // namespace engine
