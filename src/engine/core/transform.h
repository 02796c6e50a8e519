#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are cached
// and recomputed only after a change above them. Angles in degrees, Euler read back in [0, 360).
#include "engine/core/game_object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  VESK_TYPE(Transform, Component)
  static void RegisterType();

  [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q);
  [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);
  [[nodiscard]] glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  [[nodiscard]] glm::vec3 position() const;
  void SetPosition(glm::vec3 p);
  [[nodiscard]] glm::quat rotation() const;
  void SetRotation(glm::quat q);
  [[nodiscard]] glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 p, glm::quat q);
  // World scale, exact for unrotated hierarchies (like any engine's lossy scale).
  [[nodiscard]] glm::vec3 lossyScale() const;

  [[nodiscard]] glm::vec3 forward() const;  // local +Z in world space
  [[nodiscard]] glm::vec3 right() const;    // local +X
  [[nodiscard]] glm::vec3 up() const;       // local +Y

  [[nodiscard]] const glm::mat4& localToWorldMatrix() const;
  [[nodiscard]] glm::mat4 worldToLocalMatrix() const;
  [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 p) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 d) const;  // rotation only
  [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 d) const;
  [[nodiscard]] glm::vec3 TransformVector(glm::vec3 v) const;  // rotation and scale
  [[nodiscard]] glm::vec3 InverseTransformVector(glm::vec3 v) const;

  void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  // Points forward at `target`, up toward `worldUp`; nothing happens when target is here.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0});

  [[nodiscard]] Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform& root() const;
  [[nodiscard]] std::size_t childCount() const;
  [[nodiscard]] Transform* GetChild(std::size_t index) const;  // null when out of range
  [[nodiscard]] Transform* Find(std::string_view name) const;  // direct child by name
  [[nodiscard]] std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

  // Marks this transform and everything below it for recomputation.
  void MarkDirty();
  // Changes whenever its world pose or scale may have changed (it, or an ancestor, moved), so
  // that a cache of it (a static collider) can tell at a glance whether to look again.
  [[nodiscard]] std::uint32_t changeCount() const { return changes_; }
  // Whether this is a UI rectangle: walks over many objects ask without a virtual call.
  [[nodiscard]] bool isRect() const { return isRect_; }

 protected:
  bool isRect_ = false;  // set by the rectangle transform
  // Lets derived transforms (rectangles) react when they or an ancestor moved.
  virtual void OnTransformDirty() {}

 private:
  void Recompute() const;

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  mutable glm::mat4 world_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool dirty_ = true;
  std::uint32_t changes_ = 0;
};

}  // namespace engine
