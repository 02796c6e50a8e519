#pragma once
// Dispatches this frame's pointer events (mouse left button and each finger, from the input
// system) to UI widgets, right after the input system in the input phase, and keeps the current
// selection. A press goes to the press handler above the topmost raycast target; a release over
// the same handler is a click; moving a pressed pointer past dragThreshold starts a drag on the
// drag handler (which takes the press away from a different press handler: no click then).
// Widgets that are not interactable receive nothing. The selected input field gets the typing.
#include "engine/core/ref.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/pointer_handler.h"

#include <vector>

namespace engine {

class Component;
class GameObject;
class Graphic;
class InputSystem;
class UiSystem;

class EventSystem : public WorldSystem {
 public:
  explicit EventSystem(World& world) : world_(&world) {}
  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::UiEvents); }
  void Input(World& world) override;

  // The event system of the current world; null when there is none.
  [[nodiscard]] static EventSystem* Current();

  [[nodiscard]] GameObject* selected() const { return selected_.get(); }
  // Runs OnDeselect on the old and OnSelect on the new selection's selectables.
  void SetSelected(GameObject* object);
  void ClearSelection() { SetSelected(nullptr); }

  // Pixels a pressed pointer must move before a drag starts. [Limit: >= 0]
  [[nodiscard]] float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.f ? 0.f : pixels; }

  // The topmost raycast target at a screen point (pixels); null when none.
  [[nodiscard]] Graphic* RaycastTopmost(glm::vec2 screenPixels) const;
  // The component that would take a press there (interactable or not); null when none.
  [[nodiscard]] Component* PressHandlerAt(glm::vec2 screenPixels) const;
  [[nodiscard]] bool IsPointerOverUi(glm::vec2 screenPixels) const { return RaycastTopmost(screenPixels) != nullptr; }
  // Whether that pointer went down over the UI and is still held.
  [[nodiscard]] bool IsPointerCaptured(int pointerId) const;

  // One pointer event, as Input dispatches it (benchmarks and tools drive this directly).
  void Dispatch(const PointerEvent& event);

 private:
  struct Pointer {
    int id = 0;
    glm::vec2 pressPosition{0.f};
    glm::vec2 lastPosition{0.f};
    Ref<Component> press;
    Ref<Component> drag;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  struct Handlers {
    Component* press = nullptr;
    Component* drag = nullptr;
  };

  [[nodiscard]] UiSystem* Ui() const;
  [[nodiscard]] InputSystem* Inputs() const;
  [[nodiscard]] Handlers HandlersAt(glm::vec2 p) const;
  Pointer* Find(int id);
  void Down(const PointerEvent& e);
  void Move(const PointerEvent& e);
  void Up(const PointerEvent& e, bool canceled);
  void ProcessKeyboard(World& world);

  World* world_;
  mutable UiSystem* ui_ = nullptr;
  mutable InputSystem* input_ = nullptr;
  std::vector<Pointer> pointers_;
  Ref<GameObject> selected_;
  float dragThreshold_ = 10.f;
};

}  // namespace engine
