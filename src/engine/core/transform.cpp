/*
 * Stores a local pose and derives the world pose from it on demand. Setters write local values and
 * mark the subtree dirty; the first world read afterwards recomputes this transform, pulling its
 * ancestors up to date on the way. World-space setters convert into the parent's space and then
 * use the local setters, so every pose change made here passes through MarkDirty. Hierarchy calls
 * are forwarded to the game object, which holds the parent and child links.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

void Transform::MarkDirty() {
  // Everything below a dirty transform is dirty already, and counted a change when it became so
  // (a reader in between recomputes it, making it clean again).
  if (dirty_) return;
  // Set before the hook runs, so a world value read from the hook is computed from the new pose.
  dirty_ = true;
  ++changes_;
  OnTransformDirty();
  for (const auto& child : gameObject().children()) child->transform().MarkDirty();
}

// Const because it only fills the mutable cache. The parent's getters recompute it first if
// needed, so a clean transform has clean ancestors.
void Transform::Recompute() const {
  const Transform* p = parent();
  // Scale applies first, then rotation, then translation. Under a parent at (10, 0, 0) with scale
  // 2, a local position of (1, 0, 0) ends up at (12, 0, 0).
  const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
  if (p) {
    world_ = p->localToWorldMatrix() * local;
    // Rotation is cached apart from the matrix, where scale is mixed into the axes; normalizing
    // stops rounding errors from growing down the hierarchy.
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) Recompute();
  return world_;
}
// Inverted anew on each call, so keep the result when converting many points. It needs a non-zero
// scale on every axis up the chain.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  // Two sets without a read between them count two changes here, but one in each child, which is
  // still dirty the second time.
  dirty_ = false;  // force the walk even if a stale flag says dirty
  MarkDirty();
}
void Transform::SetLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  dirty_ = false;
  MarkDirty();
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return Rotations::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { SetLocalRotation(Rotations::Euler(d)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(glm::vec3 p) {
  const Transform* pt = parent();
  // Under a parent at (10, 0, 0) with scale 2, a world position of (14, 0, 0) is stored as (2, 0,
  // 0).
  SetLocalPosition(pt ? glm::vec3(pt->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}
glm::quat Transform::rotation() const {
  if (dirty_) Recompute();
  return worldRotation_;
}
void Transform::SetRotation(glm::quat q) {
  const Transform* pt = parent();
  SetLocalRotation(pt ? glm::inverse(pt->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return Rotations::EulerAngles(rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(Rotations::Euler(d)); }
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
  SetPosition(p);
  SetRotation(q);
}
// Multiplies scales axis by axis and ignores rotation: a child turned 90 degrees about Z under
// scale (2, 1, 1) still reports 2 on X, though its X axis lies along the parent's unscaled Y.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
  return s;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
// The zero fourth component drops the translation; points use 1 to keep it.
glm::vec3 Transform::TransformVector(glm::vec3 v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.f)); }
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.f));
}

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
  // TransformDirection leaves scale out, so a Self move of 3 covers 3 world units whatever the
  // object's scale.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
  const glm::quat r = Rotations::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}
void Transform::Rotate(glm::vec3 axis, float degrees, Space relativeTo) {
  const glm::quat r = Rotations::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}
void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  const glm::quat r = Rotations::AngleAxis(degrees, axis);
  // Turns the offset from the pivot, then the object itself: half a turn about Y around the origin
  // takes (1, 0, 0) to (-1, 0, 0).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}
void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - position();
  // The squared length is compared, so targets within about a millionth of a unit leave the
  // rotation alone, as no direction can be taken from them.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(Rotations::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform& target, glm::vec3 worldUp) { LookAt(target.position(), worldUp); }

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject().SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}
Transform& Transform::root() const {
  const GameObject* o = &gameObject();
  while (o->parent()) o = o->parent();
  return o->transform();
}
std::size_t Transform::childCount() const { return gameObject().childCount(); }
Transform* Transform::GetChild(std::size_t index) const {
  GameObject* c = gameObject().GetChild(index);
  return c ? &c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view n) const {
  GameObject* c = gameObject().FindChild(n);
  return c ? &c->transform() : nullptr;
}
std::size_t Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(std::size_t index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(static_cast<std::size_t>(-1)); }
bool Transform::IsChildOf(const Transform& ancestor) const { return gameObject().IsChildOf(ancestor.gameObject()); }

void Transform::RegisterType() {
  // Registered through setters so that a write from data marks the subtree dirty. The rotation and
  // Euler entries share one stored value, so the last one written wins.
  Register<Transform>()
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
}

}  // namespace engine
