#pragma once
// What a collision callback receives: the other collider of the touching pair, seen from the
// object being told.
#include "engine/physics/contact_point.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;  // the other one
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;      // the other one's, if any
  glm::vec3 relativeVelocity{0.f};     // the other's velocity minus ours, m/s
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
