/*
 * Keeps a sphere's radius above zero and builds the matching Bullet shape from it and the object's
 * scale.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/type_builder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 1e-4f);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
  const glm::vec3 s = glm::abs(scale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from making a sphere of
  // no size.
  return std::make_unique<btSphereShape>(std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f));
}

void SphereCollider::RegisterType() {
  Register<SphereCollider>().Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace engine
