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

  // ---- lifecycle hooks
  // "Live" below means enabled (see enabledSelf) on an object that is active in the hierarchy.
  // Phases are the frame's, numbered as in world.h. An exception escaping any hook is caught by
  // the engine and logged as one error line (object path, component type, hook, message); the
  // hook's remaining work is lost, nothing else changes, and the next callback runs. None of
  // these run on a component after it is destroyed, except the OnDisable and OnDestroy of its
  // teardown.

  // Once, the first time the object is active in the hierarchy (at once when added to an active
  // object, or when it or a parent is activated), enabled or not; before its first OnEnable.
  virtual void OnCreate() {}
  // Each time the component becomes live: when added live, when enabled, or when its object
  // becomes active. Never twice without an OnDisable between.
  virtual void OnEnable() {}
  // Once, at the first phase 4 after the component first became live (a component made during
  // phase 5 starts in the next frame), before its first OnUpdate. One disabled again before then
  // starts at the first phase 4 after it is next live.
  virtual void OnStart() {}
  // Every frame in phase 5 while live and started; one that becomes live during phase 5 first
  // updates in the next frame.
  virtual void OnUpdate() {}
  // Every frame in phase 8 while live and started (the same rule for becoming live in phase 8).
  virtual void OnLateUpdate() {}
  // In phase 3, once per fixed step (fixedDeltaTime of scaled time; none while timeScale is 0),
  // while live and started, before the simulation step.
  virtual void OnPhysicsStep() {}
  // Each time a live component stops being live: disabled, its object (or a parent) deactivated,
  // or destroyed (at the end of the frame). Disabling leaves its routines running; deactivating
  // stops them.
  virtual void OnDisable() {}
  // Once, at the end of the frame it was destroyed in (or when its scene unloads), after its
  // OnDisable; only if OnCreate ran. Its routines and delayed calls are already cancelled.
  virtual void OnDestroy() {}
  // Phase 3, after the simulation step that saw the contact, on every component of both objects
  // (enabled or not; not on destroyed objects). Stay is called every fixed step of the overlap.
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
