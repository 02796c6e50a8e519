#pragma once
// A sphere; radius in metres before scale (the largest scale axis applies).
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  VESK_TYPE(SphereCollider, Collider)
  static void RegisterType();

  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius);  // [> 0]
  [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
