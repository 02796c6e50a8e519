#pragma once
// An on-screen stick: drag from anywhere inside its rectangle; the axes follow the finger's
// offset from the rectangle's centre, scaled so that the edge of `handleRange` reads 1. On a
// desktop WASD or the arrow keys, and a gamepad's left stick (the input's analogue move axis),
// drive the same axes while no finger holds the stick.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class RectTransform;
}

namespace touch {

class Joystick : public engine::Behaviour, public engine::PointerHandler {
  VESK_TYPE(Joystick, engine::Behaviour)
  static void RegisterType();

  // Fraction of the rectangle's half width the stick travels to read full scale [> 0].
  float handleRange = 1.f;
  // Offsets shorter than this (fraction of full scale) read exactly 0 [0, 1).
  float deadZone = 0.1f;
  bool keyboardInput = true;  // keys and gamepad
  // The stick's knob, moved to show the offset; optional.
  engine::Ref<engine::RectTransform> knob;

  // Each in [-1, 1]; exactly 0 when centred or released.
  [[nodiscard]] float Horizontal() const { return Direction().x; }
  [[nodiscard]] float Vertical() const { return Direction().y; }
  // Length <= 1.
  [[nodiscard]] glm::vec2 Direction() const;
  [[nodiscard]] bool isHeld() const { return pointerId_.has_value(); }

  [[nodiscard]] bool acceptsPointer() const override { return isActiveAndEnabled(); }
  [[nodiscard]] bool handlesDrag() const override { return true; }
  [[nodiscard]] bool usesDragThreshold() const override { return false; }
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Follow(glm::vec2 screenPixels);
  void Release();
  [[nodiscard]] glm::vec2 ApplyDeadZone(glm::vec2 raw) const;

  std::optional<int> pointerId_;
  glm::vec2 touchValue_{0.f};
};

}  // namespace touch
