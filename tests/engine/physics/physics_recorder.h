/*
 * Gathers physics callbacks from any number of objects into one list of strings, in the order they
 * arrive, and counts entries by their leading part. The list belongs to the process and not to a
 * world, so a test has to clear it before it counts.
 */
#pragma once
// Records every trigger and collision callback its object receives as "Object:Event:Other".
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <string>
#include <vector>

namespace physics_tests {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class ContactRecorder : public engine::Behaviour {
  VESK_TYPE(ContactRecorder, engine::Behaviour)

  void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", other.name()); }
  void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", other.name()); }
  void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", other.name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    Add("CollisionEnter", c.gameObject->name());
    // Copied so that a test can look at it after the callback has returned.
    lastCollision = c;
  }
  void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c.gameObject->name()); }

  engine::Collision lastCollision;

 private:
  void Add(const char* what, const std::string& other) { Events().push_back(name() + ":" + what + ":" + other); }
};

// Events of one kind for one object, e.g. Count("Gate", "TriggerStay").
inline int Count(const std::string& object, const std::string& what) {
  int n = 0;
  const std::string prefix = object + ":" + what + ":";
  // rfind from position 0 can match only at the start. The closing colon in the prefix makes the
  // event name match whole.
  for (const auto& e : Events()) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace physics_tests
