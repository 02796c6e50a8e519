#pragma once
// Keyboard, mouse and touch state of one frame, built from the events queued before it. Keys and
// buttons read "down" and "up" only in the frame the change happened; "held" until released.
#include "engine/input/input_event.h"
#include "engine/input/pointer_event.h"
#include "engine/input/touch.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class InputState {
 public:
  // Forgets this frame's edges (down/up, deltas, typed text, pointer events, ended touches).
  void BeginFrame();
  // Applies one event on top of this frame's state, in queue order.
  void Apply(const InputEvent& event);

  [[nodiscard]] bool GetKey(Key key) const { return Has(key, kHeld); }
  [[nodiscard]] bool GetKeyDown(Key key) const { return Has(key, kDown); }
  [[nodiscard]] bool GetKeyUp(Key key) const { return Has(key, kUp); }
  [[nodiscard]] bool anyKey() const;
  [[nodiscard]] bool anyKeyDown() const;
  // Text typed this frame, UTF-8, in order.
  [[nodiscard]] const std::string& inputString() const { return text_; }

  [[nodiscard]] glm::vec2 mousePosition() const { return mouse_; }      // pixels
  [[nodiscard]] glm::vec2 mouseDelta() const { return mouseDelta_; }    // pixels this frame
  [[nodiscard]] glm::vec2 mouseScrollDelta() const { return scroll_; }  // wheel steps this frame
  // An analogue stick's move axes (a gamepad's left stick; +y forward), each in [-1, 1] with
  // length <= 1; 0 when centred. Held across frames until the stick moves or input is released.
  [[nodiscard]] glm::vec2 moveAxis() const { return moveAxis_; }
  [[nodiscard]] bool GetMouseButton(MouseButton b) const { return Button(b) & kHeld; }
  [[nodiscard]] bool GetMouseButtonDown(MouseButton b) const { return Button(b) & kDown; }
  [[nodiscard]] bool GetMouseButtonUp(MouseButton b) const { return Button(b) & kUp; }

  // Fingers down this frame, and those lifted this frame (phase Ended or Canceled), in the
  // order they came down.
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
  [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
  // Null when no finger has that id this frame.
  [[nodiscard]] const Touch* FindTouch(int fingerId) const;

  // Presses, moves and releases of the mouse's left button and of each finger, in order.
  [[nodiscard]] const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

 private:
  static constexpr std::uint8_t kHeld = 1, kDown = 2, kUp = 4;
  [[nodiscard]] bool Has(Key key, std::uint8_t bit) const;
  [[nodiscard]] std::uint8_t Button(MouseButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
  Touch* MutableTouch(int fingerId);
  void Press(std::uint8_t& flags);
  void Release(std::uint8_t& flags);
  void EndTouch(int fingerId, glm::vec2 position, bool canceled, bool usePosition);
  void ReleaseAll();

  std::array<std::uint8_t, kKeyCount> keys_{};
  std::array<std::uint8_t, kMouseButtonCount> buttons_{};
  glm::vec2 mouse_{0.f};
  glm::vec2 mouseDelta_{0.f};
  glm::vec2 scroll_{0.f};
  glm::vec2 moveAxis_{0.f};
  std::string text_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> pointer_;
};

}  // namespace engine
