/*
 * Lets tests check the order of lifecycle callbacks across several objects, since the overrides
 * all go through Add into one list.
 */
#pragma once
// A component that appends "<object>.<callback>" for each lifecycle callback to a shared list.
#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"

#include <string>
#include <vector>

namespace engine_tests {

// Being inline, the function shares one list among all sources that include it. Nothing here
// empties it, so entries stay until a test clears them.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class Recorder : public engine::Behaviour {
  VESK_TYPE(Recorder, engine::Behaviour)

  void OnCreate() override { Add("OnCreate"); }
  void OnEnable() override { Add("OnEnable"); }
  void OnStart() override { Add("OnStart"); }
  void OnUpdate() override { Add("OnUpdate"); }
  void OnLateUpdate() override { Add("OnLateUpdate"); }
  void OnPhysicsStep() override { Add("OnPhysicsStep"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

  void Add(const std::string& what) { Events().push_back(name() + "." + what); }
};

}  // namespace engine_tests
