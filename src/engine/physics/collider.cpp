/*
 * Ties a component's life to the physics simulation: enabling adds it to its world's
 * PhysicsSystem, disabling or destruction removes it, and shape or trigger changes ask for a
 * rebuild. The system sets and clears system_, so while it is null these requests do nothing.
 */
#include "engine/physics/collider.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  // The world is shutting down or the object went without OnDisable: leave quietly.
  if (system_) system_->Remove(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (system_) system_->Rebuild(*this);
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

// A disabled or inactive Rigidbody counts as none, the same rule Build applies when it chooses a
// body's kind.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::OnEnable() { PhysicsSystem::Of(world()).Add(*this); }

void Collider::OnDisable() {
  if (system_) system_->Remove(*this, true);
}

void Collider::ShapeChanged() {
  if (system_) system_->Rebuild(*this);
}

void Collider::RegisterType() {
  Register<Collider>()
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &Collider::center, &Collider::SetCenter);
}

}  // namespace engine
