#pragma once
// Makes the colliders of its object move under the simulation (dynamic) or under game code
// (kinematic: follows its transform, pushes dynamic bodies, never pushed). Velocities in m/s and
// rad/s in world space; mass in kg. Colliders on the same object only.
#include "engine/core/component.h"

#include <glm/vec3.hpp>

class btRigidBody;

namespace engine {

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

void RegisterRigidbodyConstraints();

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
  VESK_TYPE(Rigidbody, Component)
  static void RegisterType();

  [[nodiscard]] float mass() const { return mass_; }
  void SetMass(float kg);  // [> 0]
  [[nodiscard]] bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  [[nodiscard]] bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  [[nodiscard]] float drag() const { return drag_; }
  void SetDrag(float drag);  // linear damping per second [0, 1]
  [[nodiscard]] float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  [[nodiscard]] glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  [[nodiscard]] glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // Kinematic moves: the pose is taken at the next physics step.
  void MovePosition(glm::vec3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void Changed();  // the body must be rebuilt with the new settings

  btRigidBody* body_ = nullptr;  // set by the physics system while a collider uses this body
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  glm::vec3 velocity_{0.f};  // kept while no body exists
  glm::vec3 angularVelocity_{0.f};
};

}  // namespace engine
