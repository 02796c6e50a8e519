#pragma once
// Read-only input queries for game code, on the current world's input system. Without a world
// or an input system, nothing is pressed and no finger is down.
#include "engine/input/input_state.h"

namespace engine {

class Input {
 public:
  Input() = delete;

  [[nodiscard]] static bool GetKey(Key key) { return State().GetKey(key); }
  [[nodiscard]] static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
  [[nodiscard]] static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
  [[nodiscard]] static bool anyKey() { return State().anyKey(); }
  [[nodiscard]] static bool anyKeyDown() { return State().anyKeyDown(); }
  [[nodiscard]] static const std::string& inputString() { return State().inputString(); }

  [[nodiscard]] static glm::vec2 mousePosition() { return State().mousePosition(); }
  [[nodiscard]] static glm::vec2 mouseDelta() { return State().mouseDelta(); }
  [[nodiscard]] static glm::vec2 mouseScrollDelta() { return State().mouseScrollDelta(); }
  [[nodiscard]] static glm::vec2 moveAxis() { return State().moveAxis(); }
  [[nodiscard]] static bool GetMouseButton(MouseButton b) { return State().GetMouseButton(b); }
  [[nodiscard]] static bool GetMouseButtonDown(MouseButton b) { return State().GetMouseButtonDown(b); }
  [[nodiscard]] static bool GetMouseButtonUp(MouseButton b) { return State().GetMouseButtonUp(b); }

  [[nodiscard]] static int touchCount() { return State().touchCount(); }
  // [Limit: 0 <= index < touchCount()] Out of range gives a default touch.
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static const std::vector<Touch>& touches() { return State().touches(); }

  [[nodiscard]] static const InputState& State();
};

}  // namespace engine
