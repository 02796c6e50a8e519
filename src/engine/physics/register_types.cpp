#include "engine/physics/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
  RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                     {{"None", RigidbodyConstraints::None},
                                      {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                      {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                      {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                      {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                      {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                      {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                      {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                      {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  Register<Collider>()
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &Collider::center, &Collider::SetCenter);
  Register<BoxCollider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize);
  Register<SphereCollider>().Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
  Register<CapsuleCollider>()
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
  Register<MeshCollider>();
  Register<CharacterController>()
      .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
      .Property("height", &CharacterController::height, &CharacterController::SetHeight)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("skinWidth", &CharacterController::skinWidth);
  Register<Rigidbody>()
      .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
}

}  // namespace engine
