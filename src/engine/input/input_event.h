#pragma once
// A raw event queued by the platform layer or by the scripting interface; the input system turns
// the queue into this frame's state at the start of the next frame.
#include "engine/input/key.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
void RegisterMouseButton();
inline constexpr int kMouseButtonCount = 3;

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp, Text,
    MouseMove, MouseDown, MouseUp, Scroll,
    MouseDelta,  // relative motion while the cursor is locked: moves nothing, adds to the delta
    TouchDown, TouchMove, TouchUp, TouchCancel,
    ReleaseAll,  // focus lost: every key, button and finger goes up
    MoveAxis,    // an analogue stick's position (a gamepad's left stick): held until changed
  };
  Type type = Type::KeyDown;
  Key key = Key::None;
  MouseButton button = MouseButton::Left;
  int fingerId = 0;
  // Screen pixels (mouse, touch), scroll steps (Scroll), pixels moved (MouseDelta) or the stick's
  // axes, each in [-1, 1] (MoveAxis).
  glm::vec2 position{0.f};
  std::string text;         // UTF-8 (Text)

  [[nodiscard]] static InputEvent KeyDownOf(Key k) { return {Type::KeyDown, k}; }
  [[nodiscard]] static InputEvent KeyUpOf(Key k) { return {Type::KeyUp, k}; }
  [[nodiscard]] static InputEvent TextOf(std::string utf8) {
    InputEvent e{Type::Text};
    e.text = std::move(utf8);
    return e;
  }
  [[nodiscard]] static InputEvent MouseMoveTo(glm::vec2 p) { return {Type::MouseMove, Key::None, MouseButton::Left, 0, p}; }
  [[nodiscard]] static InputEvent MouseDeltaBy(glm::vec2 d) { return {Type::MouseDelta, Key::None, MouseButton::Left, 0, d}; }
  [[nodiscard]] static InputEvent MouseDownOf(MouseButton b) { return {Type::MouseDown, Key::None, b}; }
  [[nodiscard]] static InputEvent MouseUpOf(MouseButton b) { return {Type::MouseUp, Key::None, b}; }
  [[nodiscard]] static InputEvent ScrollBy(glm::vec2 steps) { return {Type::Scroll, Key::None, MouseButton::Left, 0, steps}; }
  [[nodiscard]] static InputEvent TouchDownAt(int finger, glm::vec2 p) { return {Type::TouchDown, Key::None, MouseButton::Left, finger, p}; }
  [[nodiscard]] static InputEvent TouchMoveTo(int finger, glm::vec2 p) { return {Type::TouchMove, Key::None, MouseButton::Left, finger, p}; }
  [[nodiscard]] static InputEvent TouchUpAt(int finger, glm::vec2 p) { return {Type::TouchUp, Key::None, MouseButton::Left, finger, p}; }
  [[nodiscard]] static InputEvent TouchCancelOf(int finger) { return {Type::TouchCancel, Key::None, MouseButton::Left, finger}; }
  [[nodiscard]] static InputEvent ReleaseEverything() { return {Type::ReleaseAll}; }
  [[nodiscard]] static InputEvent MoveAxisTo(glm::vec2 axes) { return {Type::MoveAxis, Key::None, MouseButton::Left, 0, axes}; }
};

}  // namespace engine
