#pragma once
// The player's input, one place for sensitivity and smoothing: move axes, look angles,
// interact and menu presses from the touch-control rig (which also maps keyboard and mouse),
// or straight from the keyboard and a locked mouse when the scene has no rig.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/touch/touch_control_rig.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace fpkit {

class InputManager : public engine::Behaviour {
  VESK_TYPE(InputManager, engine::Behaviour)
  static void RegisterType();

  // Found in the loaded scenes when empty.
  engine::Ref<touch::TouchControlRig> controls;
  // Multiplies the look on each axis (x: yaw, y: pitch) [>= 0].
  glm::vec2 lookSensitivity{1.f, 1.f};
  // Degrees turned per pixel of look input at sensitivity 1 [> 0].
  float degreesPerPixel = 0.2f;
  // Eases the look over `smoothingTime` seconds of real time instead of turning at once.
  bool lookSmoothing = false;
  float smoothingTime = 0.05f;  // seconds [> 0]

  // The first live input manager of the current world; null when there is none.
  [[nodiscard]] static InputManager* Instance();

  // Both axes at once (the game's sensitivity setting).
  void SetLookSensitivity(float sensitivity) { lookSensitivity = {sensitivity, sensitivity}; }
  void SetLookSmoothing(bool on) { lookSmoothing = on; }

  // Each axis in [-1, 1], x right, y forward; exactly 0 without input.
  [[nodiscard]] glm::vec2 MoveAxes() const;
  // Degrees to turn this frame: x yaw (right positive), y pitch (up positive). Computed once
  // per frame, so every reader sees the same value.
  [[nodiscard]] glm::vec2 LookDegrees() const;
  [[nodiscard]] bool InteractPressed() const;
  [[nodiscard]] bool MenuPressed() const;

 private:
  [[nodiscard]] touch::TouchControlRig* Rig() const;
  [[nodiscard]] glm::vec2 RawLookPixels() const;

  mutable engine::Ref<touch::TouchControlRig> foundRig_;
  mutable std::int64_t rigSearchFrame_ = -1;
  mutable glm::vec2 smoothed_{0.f};
  mutable glm::vec2 look_{0.f};
  mutable std::int64_t lookFrame_ = -1;
};

}  // namespace fpkit
