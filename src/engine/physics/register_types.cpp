/*
 * Registers the physics types with the meta registry in one call, by running each type's own
 * registration in turn.
 */
#include "engine/physics/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
  // The enum goes ahead of Rigidbody, whose constraints property has this type.
  RegisterRigidbodyConstraints();
  Collider::RegisterType();
  BoxCollider::RegisterType();
  SphereCollider::RegisterType();
  CapsuleCollider::RegisterType();
  Register<MeshCollider>();
  CharacterController::RegisterType();
  Rigidbody::RegisterType();
}

}  // namespace engine
