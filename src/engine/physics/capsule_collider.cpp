/*
 * Turns a radius, a full height and an axis into a Bullet capsule. The setters clamp their value
 * and then call ShapeChanged; MakeShape folds the world scale into the dimensions and leaves
 * construction to MakeCapsule, which takes sizes that are already scaled.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/core/type_builder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 1e-4f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(height, 0.f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeCapsule(float radius, float height, int axis) {
  radius = std::max(radius, 1e-4f);
  // Bullet's capsule height leaves out the caps, so both come off: radius 0.5 and height 2 leave
  // 1, while height 0.8 is clamped to 0.
  const float cylinder = std::max(height - 2.f * radius, 0.f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
  const glm::vec3 s = glm::abs(scale);
  const float along = s[direction_];
  // The larger cross-axis scale wins, because the section must stay round: scale (2, 1, 3) along Y
  // turns radius 0.5 into 1.5.
  const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  return MakeCapsule(radius_ * across, height_ * along, direction_);
}

void CapsuleCollider::RegisterType() {
  Register<CapsuleCollider>()
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine
