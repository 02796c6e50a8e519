#pragma once
// Base of every collider. A live (enabled, active) collider takes part in the simulation of its
// world's PhysicsSystem; shape, trigger flag and enabled flag can change at run time. A collider
// on an object with a Rigidbody moves with it; otherwise it is static and follows its transform.
#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour {
  VESK_TYPE(Collider, Behaviour)
  static void RegisterType();

  ~Collider() override;

  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in local space (metres before scale).
  [[nodiscard]] glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // True while the physics world holds this collider.
  [[nodiscard]] bool isRegistered() const { return system_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  // The shape at this world scale (absolute values are used); owned by the caller.
  [[nodiscard]] virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;

 protected:
  // Subclasses call this after a change of their shape's parameters.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  bool isTrigger_ = false;
  glm::vec3 center_{0.f};
};

}  // namespace engine
