#pragma once
namespace engine {
// Registers colliders, rigidbodies and the character controller with the meta registry. Idempotent.
void RegisterPhysicsTypes();
}  // namespace engine
