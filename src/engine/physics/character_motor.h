#pragma once
// Collide-and-slide movement of an upright capsule through the simulation's collision world:
// climbs steps up to the controller's stepOffset, treats slopes past its slopeLimit as walls,
// stops a fall on walkable ground. Only objects that have contact response (not triggers) and
// are not `self` stop it. Metres.
#include "engine/physics/character_controller.h"

#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace engine {

class CharacterMotor {
 public:
  struct Result {
    glm::vec3 end{0.f};  // where the capsule centre ends
    CollisionFlags flags = CollisionFlags::None;
  };

  // `start` is the capsule centre, `foot` the height of its lowest point; `grounded` whether the
  // last move ended on ground (steps are only climbed from the ground).
  [[nodiscard]] static Result Move(const btCollisionWorld& world, const btCollisionObject& self,
                                   const btConvexShape& shape, const CharacterController& cc, glm::vec3 start,
                                   float foot, bool grounded, glm::vec3 motion);
};

}  // namespace engine
