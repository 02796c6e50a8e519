/*
 * Forwards static physics calls to the PhysicsSystem of the current or a given world. Raycast only
 * looks the system up and so creates none, while gravity and SetGravity go through Of, which adds
 * one when it is missing.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  World* w = World::Current();
  if (!w) return std::nullopt;
  return Raycast(*w, origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
  const auto* s = world.GetSystem<PhysicsSystem>();
  if (!s) return std::nullopt;  // no collider was ever live here
  return s->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

glm::vec3 Physics::gravity() {
  World* w = World::Current();
  // With no current world, this is the value a new system starts with.
  if (!w) return {0.f, -9.81f, 0.f};
  return PhysicsSystem::Of(*w).gravity();
}

void Physics::SetGravity(glm::vec3 g) {
  // With no current world the value is dropped, not kept for a later one.
  if (World* w = World::Current()) PhysicsSystem::Of(*w).SetGravity(g);
}

}  // namespace engine
