#pragma once
// A component with an enabled flag, routines and delayed calls by name.
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string_view>

namespace engine {

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Behaviour : public Component {
  VESK_TYPE(Behaviour, Component)
  static void RegisterType();

  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] bool enabledSelf() const override { return enabled_; }
  // Runs OnEnable/OnDisable when the object is active; routines keep running either way.
  void SetEnabled(bool enabled);

  // Runs the routine's first step at once, up to its first wait. Refused (empty handle, logged)
  // on an object that is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  // A routine registered for this type by name, optionally with its one argument.
  RoutineHandle StartRoutine(std::string_view name, const Value& arg = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);  // every routine started by that name
  void StopAllRoutines();

  // Calls the registered zero-argument method `name` after `seconds` of scaled time, also when
  // the object is inactive by then; cancelled when this component is destroyed.
  void Invoke(std::string_view name, double seconds);
  // Then every `repeatRate` seconds [> 0].
  void InvokeRepeating(std::string_view name, double seconds, double repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  [[nodiscard]] bool IsInvoking(std::string_view name) const;

 private:
  bool enabled_ = true;
};

}  // namespace engine
