#pragma once
// The first-person player: walks on the CharacterController of its object from the input
// manager's move axes, turns its body (yaw) and its camera pivot (pitch) from the look input,
// and falls under gravity. Disabling the component stops it entirely; SetInputEnabled(false)
// freezes movement and look but keeps gravity. Metres, seconds, degrees.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <glm/vec3.hpp>

namespace fpkit {

class InputManager;

class FirstPersonController : public engine::Behaviour {
  VESK_TYPE(FirstPersonController, engine::Behaviour)
  static void RegisterType();

  float walkSpeed = 3.f;  // m/s [>= 0]
  float gravity = 9.81f;  // m/s² downward [>= 0]
  // Turned up and down by the look; usually the camera's object, a child of the player.
  engine::Ref<engine::Transform> cameraPivot;
  float minPitch = -80.f;  // degrees, up is negative
  float maxPitch = 80.f;
  // Found (the world's first) when empty.
  engine::Ref<InputManager> input;

  // The first live controller of the current world; null when there is none.
  [[nodiscard]] static FirstPersonController* Current();

  void SetInputEnabled(bool on) { inputEnabled_ = on; }
  [[nodiscard]] bool inputEnabled() const { return inputEnabled_; }
  [[nodiscard]] glm::vec3 position() const;
  [[nodiscard]] float yaw() const { return yaw_; }      // degrees
  [[nodiscard]] float pitch() const { return pitch_; }  // degrees, up negative
  // Faces the body to `yawDegrees` and levels the camera (after placing the player).
  void SetLook(float yawDegrees, float pitchDegrees = 0.f);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] const InputManager* Input() const;
  void ApplyLook();

  bool inputEnabled_ = true;
  float yaw_ = 0.f;
  float pitch_ = 0.f;
  float verticalSpeed_ = 0.f;
};

}  // namespace fpkit
