#pragma once
// One point where two colliders touch, seen from one of them.
#include <glm/vec3.hpp>

namespace engine {

struct ContactPoint {
  glm::vec3 point{0.f};    // world space
  glm::vec3 normal{0.f};   // unit length, pointing from the other collider toward this one
  float separation = 0.f;  // negative while penetrating, metres
};

}  // namespace engine
