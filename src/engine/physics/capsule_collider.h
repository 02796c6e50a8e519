#pragma once
// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); height is the full length including
// both caps, metres before scale. A height below twice the radius gives a sphere.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  VESK_TYPE(CapsuleCollider, Collider)
  static void RegisterType();

  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);  // [> 0]
  [[nodiscard]] float height() const { return height_; }
  void SetHeight(float height);  // [>= 0]
  [[nodiscard]] int direction() const { return direction_; }
  void SetDirection(int axis);  // [0, 2]
  [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

  // The shape for given world-size dimensions; shared with the character controller.
  [[nodiscard]] static std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace engine
