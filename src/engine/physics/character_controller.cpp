/*
 * Supplies an upright capsule and hands Move to the world's PhysicsSystem while the controller is
 * registered there; the system then writes the grounded state, flags and velocity back as a
 * friend. Otherwise the motion is added to the transform with no collision test.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CharacterController::SetRadius(float r) {
  radius_ = std::max(r, 1e-3f);
  ShapeChanged();
}

void CharacterController::SetHeight(float h) {
  height_ = std::max(h, 0.f);
  ShapeChanged();
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
  if (auto* s = world().GetSystem<PhysicsSystem>(); s && isRegistered()) return s->MoveCharacter(*this, motion);
  // No sweep runs here, so the ground state and flags of an earlier Move are cleared.
  transform().SetPosition(transform().position() + motion);
  grounded_ = false;
  flags_ = CollisionFlags::None;
  return flags_;
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(glm::vec3 scale) const {
  // Always upright: the controller ignores its object's rotation, like a walking person.
  const glm::vec3 s = glm::abs(scale);
  const float r = radius_ * std::max(s.x, s.z);
  // The height is raised to at least one diameter; MoveCharacter applies the same maximum to find
  // the foot, so the two must change together.
  return CapsuleCollider::MakeCapsule(r, std::max(height_ * s.y, 2.f * r), 1);
}

void CharacterController::RegisterType() {
  Register<CharacterController>()
      .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
      .Property("height", &CharacterController::height, &CharacterController::SetHeight)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace engine
