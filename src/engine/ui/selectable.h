#pragma once
// Base of the widgets a pointer can press and the event system can select. A widget that is not
// interactable (or not enabled and active) swallows pointers without reacting.
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Pressed, Selected, Disabled };

class Selectable : public UiBehaviour, public PointerHandler {
  VESK_TYPE(Selectable, UiBehaviour)
  static void RegisterType();

  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  [[nodiscard]] bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  // What a renderer tints or swaps on the target graphic.
  [[nodiscard]] SelectionState state() const;
  [[nodiscard]] bool isPressed() const { return pressCount_ > 0; }

  // The graphic that shows the state (usually the widget's own image).
  Ref<Graphic> targetGraphic;

  // Makes this the event system's selection.
  void Select();
  // The event system calls these when the selection changes.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  [[nodiscard]] bool acceptsPointer() const override { return IsInteractable(); }
  void OnPointerDown(const PointerEventData&) override { ++pressCount_; }
  void OnPointerUp(const PointerEventData&) override {
    if (pressCount_ > 0) --pressCount_;
  }
  void OnDisable() override;

 private:
  bool interactable_ = true;
  int pressCount_ = 0;  // pointers holding it down
};

}  // namespace engine
