#pragma once
// The physics of one world on Bullet. Each physics step: static, kinematic and character poses
// go from transforms into the simulation, the simulation advances by exactly the step (one
// substep), dynamic bodies are written back, then trigger enter/stay/exit and collision
// enter/exit reach the components of both objects. Colliders add themselves when live.
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/raycast_hit.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <optional>

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem final : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The world's physics system, added on first use.
  [[nodiscard]] static PhysicsSystem& Of(World& world);

  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Physics); }
  void PhysicsStep(World& world, float seconds) override;

  [[nodiscard]] glm::vec3 gravity() const;
  void SetGravity(glm::vec3 g);

  [[nodiscard]] std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) const;

  [[nodiscard]] std::size_t colliderCount() const;
  // Trigger and collision pairs touching after the last step.
  [[nodiscard]] std::size_t touchingPairCount() const;

  // ---- used by colliders, rigidbodies and controllers
  void Add(Collider& c);
  // `notify`: deliver the exits of pairs it was part of (false while the world shuts down).
  void Remove(Collider& c, bool notify);
  // Rebuilds after a change of shape, trigger flag or rigidbody settings; pairs carry on.
  void Rebuild(Collider& c);
  void RebuildObject(GameObject& object);
  CollisionFlags MoveCharacter(CharacterController& cc, glm::vec3 motion);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
