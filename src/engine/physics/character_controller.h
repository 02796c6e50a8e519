#pragma once
// A capsule moved only by Move: collide-and-slide against non-trigger colliders, climbing steps
// up to stepOffset and walking slopes up to slopeLimit. It is not pushed by the simulation, but
// it pushes through triggers and gets their callbacks like a kinematic body. Metres, degrees.
#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
[[nodiscard]] constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
  VESK_TYPE(CharacterController, Collider)
  static void RegisterType();

  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float r);  // [> 0]
  [[nodiscard]] float height() const { return height_; }
  void SetHeight(float h);  // full height [>= 2 * radius]
  float stepOffset = 0.3f;  // highest ledge climbed without jumping [>= 0]
  float slopeLimit = 45.f;  // steepest walkable slope, degrees [0, 90]
  float skinWidth = 0.02f;  // gap kept to surfaces [> 0]

  // Moves by `motion` (world space, metres) now, sliding along what it hits; returns where it
  // touched. Without a physics world the object just moves.
  CollisionFlags Move(glm::vec3 motion);
  // Touched ground during the last Move.
  [[nodiscard]] bool isGrounded() const { return grounded_; }
  [[nodiscard]] CollisionFlags collisionFlags() const { return flags_; }
  // Displacement of the last Move divided by the frame's delta time, m/s.
  [[nodiscard]] glm::vec3 velocity() const { return velocity_; }

  [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

 private:
  friend class PhysicsSystem;
  float radius_ = 0.5f;
  float height_ = 2.f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.f};
};

}  // namespace engine
