#pragma once
// What a ray query found. `collider` stays valid until that collider is destroyed.
#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.f};   // world space, metres
  glm::vec3 normal{0.f};  // unit length, facing the ray
  float distance = 0.f;   // metres from the origin
  Collider* collider = nullptr;
};

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
