#pragma once
// A component belongs to exactly one scene object. Lifecycle hooks are virtual and empty; the
// world ticks only the hooks a type overrides (see TypeOf / CallbackBits).
#include "engine/core/type_of.h"
#include "engine/core/value.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
  VESK_TYPE(Component, Object)

  Component() = default;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] World& world() const;
  [[nodiscard]] const std::string& name() const;
  [[nodiscard]] bool CompareTag(std::string_view tag) const;

  template <typename T>
  [[nodiscard]] T* GetComponent() const;

  // Plain components are always enabled; behaviours have their own flag.
  [[nodiscard]] virtual bool enabledSelf() const { return true; }
  // OnEnable has run and OnDisable has not since: the component is live.
  [[nodiscard]] bool isActiveAndEnabled() const { return liveEnabled_; }

  // Calls the registered method `name` on every component of this object; returns how many had it.
  int SendMessage(std::string_view method, const Value& arg = {}) const;

  // "/Root/Child" path of the owning object, for messages.
  [[nodiscard]] std::string path() const;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  friend class RoutineScheduler;
  friend class TickList;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;  // cached GetType() for fast lookups
  bool created_ = false;
  bool started_ = false;
  bool liveEnabled_ = false;
  int tickSlot_[3] = {-1, -1, -1};
  int routineCount_ = 0;
  // Place in the frame's order (scene load order, hierarchy pre-order, component order), as of
  // the last time the world numbered its objects.
  std::uint64_t orderKey_ = 0;
};

}  // namespace engine
