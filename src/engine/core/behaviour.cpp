/*
 * Turns the enabled flag, named routines and delayed calls of a component into requests to its
 * world, whose schedulers do the work. Names passed as text are looked up in the cached type
 * record, so they reach just what the type has registered. A refused start or an unknown method
 * name is logged with the object's path and schedules nothing.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // ActivateTree marks an object active before visiting its components, so an earlier component's
  // hook can switch this one while `created_` is still false. The flag is then just stored, and
  // the walk acts on it when it gets here.
  if (isDestroyed() || !owner_ || !owner_->activeInHierarchy() || !created_) return;
  World& w = world();
  if (enabled) w.CreateAndEnable(*this);
  else w.Disable(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy() || isDestroyed()) {
    Log::Error("{}: {} cannot start a routine while its object is inactive", path(), GetType().name);
    return {};
  }
  return world().routines().Start(*this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view name, const Value& arg) {
  const RoutineInfo* info = type_->FindRoutine(name);
  if (!info) {
    Log::Error("{}: {} has no routine named '{}'", path(), GetType().name, name);
    return {};
  }
  if (!owner_ || !owner_->activeInHierarchy() || isDestroyed()) {
    Log::Error("{}: {} cannot start routine '{}' while its object is inactive", path(), GetType().name, name);
    return {};
  }
  Routine r;
  // A std::exception thrown while making the routine becomes a log line and an empty handle.
  try {
    r = info->make(*this, arg);
  } catch (const std::exception& e) {
    Log::Error("{}: {} routine '{}' could not start: {}", path(), GetType().name, name, e.what());
    return {};
  }
  // The name travels with the routine so that StopRoutine(name) can find it.
  return world().routines().Start(*this, std::move(r), std::string(name));
}

void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::StopRoutine(std::string_view name) { world().routines().StopByName(*this, name); }
void Behaviour::StopAllRoutines() { world().routines().StopAll(*this); }

// A repeat rate of 0 stands for a single call.
void Behaviour::Invoke(std::string_view name, double seconds) { InvokeRepeating(name, seconds, 0); }

void Behaviour::InvokeRepeating(std::string_view name, double seconds, double repeatRate) {
  // Looked up when scheduling, so a wrong name is reported now and not after the delay.
  const MethodInfo* m = type_->FindMethod(name, ArgKind::None);
  if (!m) {
    Log::Error("{}: {} has no method '{}' without arguments to invoke", path(), GetType().name, name);
    return;
  }
  if (isDestroyed()) return;
  world().invokes().Add(*this, *m, seconds, repeatRate);
}

void Behaviour::CancelInvoke() { world().invokes().Cancel(*this); }
void Behaviour::CancelInvoke(std::string_view name) { world().invokes().Cancel(*this, name); }
bool Behaviour::IsInvoking(std::string_view name) const { return world().invokes().IsInvoking(*this, name); }

void Behaviour::RegisterType() {
  Register<Behaviour>()
      .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
      .Method("SetEnabled", &Behaviour::SetEnabled);
}

}  // namespace engine
