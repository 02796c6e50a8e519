#pragma once
// What the event system calls on a component under the pointer. A component takes part by also
// deriving from PointerHandler (widgets here; joysticks and look pads in the kits). The press
// handler is the first one up the hierarchy from the hit graphic that handles presses; the drag
// handler, the first that handles drags (a button inside a scroll view: press to the button,
// drag to the scroll view).
#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
  int pointerId = 0;              // kMousePointerId for the mouse, else the finger id
  glm::vec2 position{0.f};        // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.f};   // where the pointer went down
  glm::vec2 delta{0.f};           // pixels since the previous event of this pointer
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // False (a non-interactable widget) still claims the pointer but nothing is delivered.
  [[nodiscard]] virtual bool acceptsPointer() const = 0;
  [[nodiscard]] virtual bool handlesPress() const { return true; }
  [[nodiscard]] virtual bool handlesDrag() const { return false; }
  // False starts the drag on the first move (on-screen sticks), not after the threshold.
  [[nodiscard]] virtual bool usesDragThreshold() const { return true; }

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the same press handler it went down on, with no drag taken by another.
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace engine
