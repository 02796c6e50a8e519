#pragma once
// An on-screen button that reports being held, like a key: pressed, held and released edges,
// plus hooks. `key` (optional) makes a desktop key count as pressing it.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/input/key.h"
#include "engine/ui/pointer_handler.h"

#include <cstdint>

namespace touch {

class TouchButton : public engine::Behaviour, public engine::PointerHandler {
  VESK_TYPE(TouchButton, engine::Behaviour)
  static void RegisterType();

  engine::Key key = engine::Key::None;
  engine::Hook<> onPressed;
  engine::Hook<> onReleased;

  // Held by a finger, the mouse or its key.
  [[nodiscard]] bool isPressed() const;
  // Went down during this frame (finger or key).
  [[nodiscard]] bool GetButtonDown() const;
  [[nodiscard]] bool GetButtonUp() const;

  [[nodiscard]] bool acceptsPointer() const override { return isActiveAndEnabled(); }
  void OnCreate() override;
  void OnUpdate() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnDisable() override;

 private:
  int fingers_ = 0;
  std::int64_t downFrame_ = -1;
  std::int64_t upFrame_ = -1;
};

}  // namespace touch
