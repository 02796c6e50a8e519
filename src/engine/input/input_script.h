#pragma once
// Drives input from tests and the automated player. Everything is queued like platform events
// and becomes input state at the start of the next frame (World::Step), so scripted input goes
// through exactly the same path as a real keyboard, mouse or finger.
#include "engine/input/input_system.h"

#include <string>

namespace engine {

class World;

class InputScript {
 public:
  // Uses the world's input system, adding one when it has none.
  explicit InputScript(World& world);

  void PressKey(Key key);
  void ReleaseKey(Key key);
  // Down and up in the same frame: that frame reads GetKeyDown and GetKeyUp, not GetKey.
  void TapKey(Key key);
  void TypeText(std::string utf8);

  void MoveMouse(glm::vec2 pixels);
  void PressMouse(MouseButton button = MouseButton::Left);
  void ReleaseMouse(MouseButton button = MouseButton::Left);
  // Move, press and release at `pixels` in one frame.
  void ClickMouse(glm::vec2 pixels, MouseButton button = MouseButton::Left);
  void Scroll(glm::vec2 steps);

  // [Limit: fingerId >= 0]
  void TouchDown(int fingerId, glm::vec2 pixels);
  void TouchMove(int fingerId, glm::vec2 pixels);
  void TouchUp(int fingerId, glm::vec2 pixels);
  void TouchCancel(int fingerId);
  // Down and up at `pixels` in one frame, with finger kTapFingerId.
  void Tap(glm::vec2 pixels);

  // High enough not to collide with the fingers a test or the platform uses.
  static constexpr int kTapFingerId = 1000;

  [[nodiscard]] InputSystem& system() const { return *system_; }

 private:
  InputSystem* system_;
};

}  // namespace engine
