/*
 * Turns input into a facing and a move once per frame. The angles yaw_ and pitch_ are the source
 * of truth: OnCreate reads them from the scene, look input and SetLook change them, and ApplyLook
 * writes them to the transforms. Look is handled before movement, so a step already follows the
 * new heading. Vertical speed carries over between frames and is used only with a
 * CharacterController.
 */
#include "kits/fpkit/first_person_controller.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/live_instance.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace fpkit {

namespace {
// Keeps the capsule pressed onto the ground so slopes and steps down stay grounded.
constexpr float kGroundedSpeed = -1.f;  // m/s
}  // namespace

FirstPersonController* FirstPersonController::Current() {
  static engine::Ref<FirstPersonController> cache;
  return LiveInstance(cache);
}

void FirstPersonController::OnCreate() {
  const glm::vec3 e = transform().eulerAngles();
  yaw_ = e.y;
  if (const engine::Transform* pivot = cameraPivot.get()) {
    float p = pivot->localEulerAngles().x;
    // Brings an angle from the 0 to 360 range into a signed one: 350 becomes -10. Left at 350, the
    // first look would clamp it to maxPitch and throw the view down.
    pitch_ = p > 180.f ? p - 360.f : p;
  }
}

glm::vec3 FirstPersonController::position() const { return transform().position(); }

// An assigned manager wins over the world's first one.
const InputManager* FirstPersonController::Input() const {
  if (const InputManager* i = input.get()) return i;
  return InputManager::Instance();
}

void FirstPersonController::SetLook(float yawDegrees, float pitchDegrees) {
  // fmod keeps the sign, so 725 becomes 5 and -370 becomes -10; yaw() can be negative.
  yaw_ = std::fmod(yawDegrees, 360.f);
  pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
  ApplyLook();
}

// Builds both rotations anew from the angles, so rounding errors don't pile up. Without a pivot
// the body still turns.
void FirstPersonController::ApplyLook() {
  transform().SetRotation(glm::angleAxis(glm::radians(yaw_), glm::vec3(0.f, 1.f, 0.f)));
  if (engine::Transform* pivot = cameraPivot.get())
    pivot->SetLocalRotation(glm::angleAxis(glm::radians(pitch_), glm::vec3(1.f, 0.f, 0.f)));
}

void FirstPersonController::OnUpdate() {
  const InputManager* in = inputEnabled_ ? Input() : nullptr;
  if (in) {
    // Already a turn for this frame, so it isn't scaled by the frame time, and it applies even
    // when scaled time stands still.
    const glm::vec2 look = in->LookDegrees();
    if (look.x != 0.f || look.y != 0.f) {
      yaw_ = std::fmod(yaw_ + look.x, 360.f);
      // Subtracted because looking up is a negative pitch.
      pitch_ = std::clamp(pitch_ - look.y, minPitch, maxPitch);
      ApplyLook();
    }
  }

  const float dt = engine::Time::deltaTime();
  if (!(dt > 0.f)) return;  // paused
  glm::vec3 motion{0.f};
  if (in) {
    const glm::vec2 axes = in->MoveAxes();
    // Walk on the ground plane whatever the camera's pitch.
    const float yawRad = glm::radians(yaw_);
    // Yaw 0 gives forward +Z and right +X; yaw 90 gives forward +X and right -Z.
    const glm::vec3 forward{std::sin(yawRad), 0.f, std::cos(yawRad)};
    const glm::vec3 right{forward.z, 0.f, -forward.x};
    motion = (right * axes.x + forward * axes.y) * walkSpeed * dt;
  }
  auto* cc = GetComponent<engine::CharacterController>();
  // Without a controller the object moves directly, with neither collision nor gravity.
  if (!cc) {
    transform().SetPosition(transform().position() + motion);
    return;
  }
  // On the ground the speed is at most -1 m/s, which also drops a leftover upward speed. With
  // gravity 9.81 and a 0.02 s frame it becomes about -1.196, a push of some 2.4 cm.
  verticalSpeed_ = cc->isGrounded() ? std::min(verticalSpeed_, kGroundedSpeed) : verticalSpeed_;
  verticalSpeed_ -= gravity * dt;
  motion.y = verticalSpeed_ * dt;
  cc->Move(motion);
  // Undoes the gravity added this frame, or the speed of a landing; otherwise it would build up
  // while walking and the next ledge would start with a fast drop.
  if (cc->isGrounded() && verticalSpeed_ < kGroundedSpeed) verticalSpeed_ = kGroundedSpeed;
}

void FirstPersonController::RegisterType() {
  engine::Register<FirstPersonController>()
      .Field("walkSpeed", &FirstPersonController::walkSpeed)
      .Field("gravity", &FirstPersonController::gravity)
      .Field("cameraPivot", &FirstPersonController::cameraPivot)
      .Field("minPitch", &FirstPersonController::minPitch)
      .Field("maxPitch", &FirstPersonController::maxPitch)
      .Field("input", &FirstPersonController::input)
      .Method("SetInputEnabled", &FirstPersonController::SetInputEnabled);
}

}  // namespace fpkit
