/*
 * Plays a controller's states on one object: it holds the parameter values, picks transitions,
 * keeps the time and applies the current clip's pose. EnsureReady builds the data that depends on
 * the controller, and the setters, Play and Advance call it first. Advance is the time step and
 * works in a fixed order: transitions, events, root motion, pose, update callbacks. A state is
 * entered only through EnterState. Callbacks and events may call back in and change the state or
 * the controller, so stateSerial_ and readySerial_ let the outer calls notice this and stop.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_system.h"
#include "engine/anim/clip_events.h"
#include "engine/anim/method_caller.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

#include <algorithm>
#include <span>
#include <cmath>

namespace engine {
namespace {

constexpr int kEnter = 0;  // StateCallback's `which`
constexpr int kUpdate = 1;
constexpr int kExit = 2;

const char* TypeLabel(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  return "?";
}

}  // namespace

void Animator::OnEnable() { AnimatorSystem::For(world()).Add(*this); }

// ---- setup ---------------------------------------------------------------------------------

bool Animator::EnsureReady() {
  AnimatorController* c = controller.get();
  if (!c) {
    // The old controller's data is dropped once; after that readyFor_ is empty and further calls
    // only return false.
    if (readyFor_.index != 0) {
      readyFor_ = {};
      usable_ = false;
      state_ = -1;
      binding_.Clear();
    }
    return false;
  }
  // The usual path: nothing is rebuilt while the same prepared controller is set, so parameter
  // values and the current state survive.
  if (c->handle() == readyFor_ && c->prepared()) return usable_;
  readyFor_ = c->handle();
  state_ = -1;
  bound_ = false;
  binding_.Clear();
  usable_ = c->Prepare();
  // A rebuild puts the parameters back to the controller's defaults. Triggers start unset whatever
  // their default says.
  params_.assign(c->parameters.size(), {});
  for (std::size_t i = 0; i < params_.size(); ++i) {
    params_[i] = {c->parameters[i].defaultBool, c->parameters[i].defaultInt, c->parameters[i].defaultFloat};
    if (c->parameters[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
  }
  // Tells a StateCallback loop further up the stack that its behaviour pointers are stale, since
  // the next line destroys the objects in made_.
  ++readySerial_;
  made_.clear();
  behaviours_.assign(c->states.size(), {});
  for (std::size_t i = 0; i < c->states.size(); ++i) {
    for (const std::string& typeName : c->states[i].behaviours) {
      const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
      // All three checks are needed: the name must be registered, derive from
      // StateMachineBehaviour for the cast below, and have a factory. A bad name is logged and
      // skipped, and the others still load.
      if (!type || !type->IsA(StateMachineBehaviour::StaticType()) || !type->create) {
        Log::Error("{}: state '{}' names unknown state behaviour '{}'", path(), c->states[i].name, typeName);
        continue;
      }
      // made_ owns the behaviour while behaviours_ keeps plain pointers by state index. The
      // objects stay put when made_ grows, so those pointers remain valid until the next rebuild.
      made_.emplace_back(static_cast<StateMachineBehaviour*>(type->create().release()));
      behaviours_[i].push_back(made_.back().get());
    }
  }
  // Behaviours added from code belong to added_ and outlive a controller change, so they are
  // looked up again by state name in the new controller.
  if (usable_)
    for (auto& [state, b] : added_) IndexAdded(state, *b);
  return usable_;
}

void Animator::IndexAdded(const std::string& state, StateMachineBehaviour& behaviour) {
  int index = controller->FindState(state);
  if (index < 0) {
    Log::Error("{}: no state '{}' for a state behaviour", path(), state);
    return;
  }
  behaviours_[static_cast<std::size_t>(index)].push_back(&behaviour);
}

void Animator::AddStateBehaviour(const std::string& state, std::unique_ptr<StateMachineBehaviour> behaviour) {
  if (!behaviour) return;
  // The reference stays valid after the move below, which hands over ownership without moving the
  // object itself.
  StateMachineBehaviour& b = *behaviour;
  added_.emplace_back(state, std::move(behaviour));
  // Otherwise indexed once the controller is ready.
  if (controller && controller->handle() == readyFor_ && usable_) IndexAdded(state, b);
  else (void)EnsureReady();
}

// Only marks the binding as outdated; the next Advance binds the clip again, and the state and its
// time are kept.
void Animator::Rebind() { bound_ = false; }

// ---- parameters ----------------------------------------------------------------------------

Animator::ParamValue* Animator::Param(const std::string& name, AnimatorParameterType type, const char* use) {
  // Preparing here lets a parameter be set before the first Advance without being overwritten by
  // the defaults later.
  if (!EnsureReady()) return nullptr;
  int i = controller->FindParameter(name);
  if (i >= 0 && controller->parameters[static_cast<std::size_t>(i)].type == type)
    return &params_[static_cast<std::size_t>(i)];
  // One warning per use and name: the key is, for example, "SetBool:Run", so a call repeated each
  // frame does not flood the log.
  if (warned_.insert(std::string(use) + ":" + name).second)
    Log::Warning("{}: {} of '{}': the controller has no {} parameter of that name", path(), use, name,
                 TypeLabel(type));
  return nullptr;
}

const Animator::ParamValue* Animator::Param(const std::string& name, AnimatorParameterType type) const {
  const AnimatorController* c = controller.get();
  // A const read cannot prepare anything, so until the current controller is ready the getters
  // answer false or 0, not the controller's defaults.
  if (!c || c->handle() != readyFor_) return nullptr;
  int i = c->FindParameter(name);
  if (i < 0 || c->parameters[static_cast<std::size_t>(i)].type != type) return nullptr;
  return &params_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(const std::string& name, bool value) {
  if (ParamValue* p = Param(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (ParamValue* p = Param(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (ParamValue* p = Param(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (ParamValue* p = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (ParamValue* p = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetBool(const std::string& name) const {
  const ParamValue* p = Param(name, AnimatorParameterType::Bool);
  // A trigger can be read like a bool; it is true while set and not yet consumed by a transition.
  if (!p) p = Param(name, AnimatorParameterType::Trigger);
  return p && p->b;
}
int Animator::GetInteger(const std::string& name) const {
  const ParamValue* p = Param(name, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
float Animator::GetFloat(const std::string& name) const {
  const ParamValue* p = Param(name, AnimatorParameterType::Float);
  return p ? p->f : 0.f;
}
bool Animator::HasParameter(std::string_view name) const {
  const AnimatorController* c = controller.get();
  if (!c) return false;
  for (const AnimatorParameter& p : c->parameters)
    if (p.name == name) return true;
  return false;
}

// ---- states --------------------------------------------------------------------------------

const AnimationClip* Animator::StateClip(int index) const {
  if (index < 0 || !controller) return nullptr;
  return controller->states[static_cast<std::size_t>(index)].clip.get();
}

float Animator::StateLength(int index) const {
  const AnimationClip* clip = StateClip(index);
  float length = clip ? clip->duration() : 0.f;
  // A state with no clip or an empty one counts as one second long, which keeps the divisions and
  // the fmod by this length valid.
  return length > 0 ? length : 1.f;
}

double Animator::WrappedTime() const {
  double length = StateLength(state_);
  bool loop = state_ >= 0 && controller->states[static_cast<std::size_t>(state_)].loop;
  // With a length of 2 and time_ at 5, a looping state is at 1 and any other state holds at 2.
  if (loop) return std::fmod(time_, length);
  return std::min(time_, length);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  const AnimatorController* c = controller.get();
  // During a controller change the index may belong to the old controller, so a default info is
  // returned instead of reading the new one's states.
  if (state_ < 0 || !c || c->handle() != readyFor_) return info;
  const AnimatorState& s = c->states[static_cast<std::size_t>(state_)];
  info.name = s.name;
  info.index = state_;
  info.time = static_cast<float>(time_);
  info.length = StateLength(state_);
  // Not wrapped: the whole part counts finished passes, so 2.5 means halfway through the third
  // pass.
  info.normalizedTime = static_cast<float>(time_ / info.length);
  info.loop = s.loop;
  return info;
}

std::string_view Animator::currentStateName() const { return GetCurrentStateInfo().name; }

void Animator::StateCallback(int index, int which) {
  if (index < 0 || static_cast<std::size_t>(index) >= behaviours_.size()) return;
  const std::vector<StateMachineBehaviour*>& live = behaviours_[static_cast<std::size_t>(index)];
  if (live.empty()) return;
  // Taken once before the loop, so all behaviours of this call get the same info even if one of
  // them switches state.
  AnimatorStateInfo info = GetCurrentStateInfo();
  // A copy: callbacks may add behaviours or swap the controller. Kept on the stack for the usual
  // few, since state updates run every frame and callbacks may nest (no shared scratch list).
  constexpr std::size_t kOnStack = 8;
  StateMachineBehaviour* onStack[kOnStack];
  std::vector<StateMachineBehaviour*> onHeap;
  std::span<StateMachineBehaviour* const> list;
  if (live.size() <= kOnStack) {
    std::copy(live.begin(), live.end(), onStack);
    list = {onStack, live.size()};
  } else {
    onHeap = live;
    list = onHeap;
  }
  std::uint64_t serial = readySerial_;
  for (StateMachineBehaviour* b : list) {
    // Each behaviour is guarded on its own, so an exception is reported and the remaining ones
    // still run.
    try {
      if (which == kEnter) b->OnStateEnter(*this, info);
      else if (which == kUpdate) b->OnStateUpdate(*this, info);
      else b->OnStateExit(*this, info);
    } catch (...) {
      const char* name = which == kEnter ? "OnStateEnter" : which == kUpdate ? "OnStateUpdate" : "OnStateExit";
      World::ReportException(*this, name);
    }
    // The controller data was rebuilt inside the callback, so the rest of the list may point to
    // destroyed behaviours.
    if (serial != readySerial_) return;
  }
}

void Animator::Play(const std::string& state) {
  if (!EnsureReady()) return;
  int index = controller->FindState(state);
  if (index < 0) {
    if (warned_.insert("state:" + state).second) Log::Warning("{}: Play: no state '{}'", path(), state);
    return;
  }
  // Asking for the current state does nothing here, so this can be called each frame; the overload
  // with a start time restarts it.
  if (index == state_) return;
  EnterState(index, 0.f);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!EnsureReady()) return;
  int index = controller->FindState(state);
  if (index < 0) {
    if (warned_.insert("state:" + state).second) Log::Warning("{}: Play: no state '{}'", path(), state);
    return;
  }
  // Negative starts become 0, but values above 1 are kept: 2.25 enters a looping state a quarter
  // of the way into its third pass.
  EnterState(index, std::max(0.f, normalizedTime));
}

void Animator::EnterState(int index, float normalizedStart) {
  // The exit callback runs before state_ changes, so the info it receives still describes the
  // state being left.
  if (state_ >= 0) StateCallback(state_, kExit);
  state_ = index;
  ++stateSerial_;
  time_ = static_cast<double>(normalizedStart) * StateLength(index);
  // Makes the next Advance include the exact start time, so an event placed at the entry point is
  // not missed.
  freshState_ = true;
  bound_ = false;
  std::uint64_t serial = stateSerial_;
  StateCallback(index, kEnter);
  if (serial != stateSerial_) return;  // the enter callback switched again
  if (const AnimationClip* clip = StateClip(index)) {
    binding_.Bind(gameObject(), *clip, applyRootMotion, warned_);
    bound_ = true;
    // The first pose is applied at once, so the object does not show the old state's pose until
    // the next Advance.
    binding_.Apply(static_cast<float>(WrappedTime()));
  } else {
    binding_.Clear();
  }
}

bool Animator::ConditionsHold(const AnimatorController::PreparedTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParamValue& p = params_[static_cast<std::size_t>(c.parameter)];
    AnimatorParameterType type = controller->parameters[static_cast<std::size_t>(c.parameter)].type;
    // Greater and Less compare as floats for both number types. Equals and NotEquals read the int
    // value and round the threshold, so 1.6 is compared as 2.
    float value = type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = p.b; break;
      case ConditionMode::IfNot: ok = !p.b; break;
      case ConditionMode::Greater: ok = value > c.threshold; break;
      case ConditionMode::Less: ok = value < c.threshold; break;
      case ConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
      case ConditionMode::NotEquals: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  // The conditions are joined by "and", and an empty list holds; the exit time is a further demand
  // on top.
  if (!t.hasExitTime) return true;
  double normalized = time_ / StateLength(state_);
  bool loop = controller->states[static_cast<std::size_t>(state_)].loop;
  if (loop && t.exitTime < 1) {
    // Looping states may leave at that point of any pass.
    double fraction = normalized - std::floor(normalized);
    // With an exit time of 0.75, a normalized time of 2.8 passes because its fraction is 0.8,
    // while 2.3 must wait for later in that pass.
    return normalized >= t.exitTime && fraction >= t.exitTime;
  }
  // An exit time of 1 or more on a looping state counts passes: 2 means after two full ones. Other
  // states reach such times too, since time_ keeps growing past the clip's end.
  return normalized >= t.exitTime;
}

void Animator::TakeTransitions() {
  const auto& all = controller->preparedTransitions();
  // Any-state transitions come first, then the current state's, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : all) {
      bool any = t.from < 0;
      // The first pass takes only any-state transitions and the second only the others.
      if ((pass == 0) != any) continue;
      if (!any && t.from != state_) continue;
      if (any && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are consumed only by the transition that is taken, and before EnterState, so a
      // trigger set again by an exit or enter callback is kept for later.
      for (const auto& c : t.conditions)
        if (controller->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
          params_[static_cast<std::size_t>(c.parameter)].b = false;
      EnterState(t.to, t.offset);
      // At most one transition is taken per call. Returning here also matters because the
      // callbacks in EnterState may have replaced the list being walked.
      return;
    }
  }
}

// ---- playback ------------------------------------------------------------------------------

void Animator::Advance(float seconds) {
  if (!EnsureReady()) return;
  if (state_ < 0) EnterState(controller->defaultStateIndex(), 0.f);
  // No default state could be entered, so there is nothing to play.
  if (state_ < 0) return;
  // Transitions are judged on the time reached by the previous step, before this step is added.
  TakeTransitions();
  if (!bound_) {
    if (const AnimationClip* clip = StateClip(state_)) binding_.Bind(gameObject(), *clip, applyRootMotion, warned_);
    bound_ = true;
  }
  const AnimatorState& s = controller->states[static_cast<std::size_t>(state_)];
  // Negative factors count as 0, so time never runs backwards. For example, 0.02 seconds at speed
  // 2 in a state of speed 0.5 gives a step of 0.02.
  double step = static_cast<double>(std::max(0.f, seconds)) * std::max(0.f, speed) * std::max(0.f, s.speed);
  double from = time_;
  bool includeFrom = freshState_;
  freshState_ = false;
  time_ += step;
  std::uint64_t serial = stateSerial_;
  // A paused animator skips this, except right after entering a state, when an event at the start
  // time is still due.
  if (step > 0 || includeFrom) {
    FireEvents(from, time_, includeFrom);
    // EnterState has already posed the new state, and continuing would mix the old state's time
    // range with it.
    if (serial != stateSerial_) return;  // an event switched state
    MoveRoot(from, time_);
  }
  binding_.Apply(static_cast<float>(WrappedTime()));
  // Runs after the pose is applied, so behaviours see the object as it stands for this step and
  // may adjust it.
  StateCallback(state_, kUpdate);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimationClip* clip = StateClip(state_);
  if (!clip || clip->events.empty()) return;
  bool loop = controller->states[static_cast<std::size_t>(state_)].loop;
  std::uint64_t serial = stateSerial_;
  // The state's length is passed in because it can differ from the clip's own duration, which may
  // be 0.
  for (const AnimationEvent* e : ClipEvents::Due(*clip, StateLength(state_), loop, from, to, includeFrom)) {
    int receivers = MethodCaller::Call(gameObject(), e->function,
                                       {e->stringParameter, e->floatParameter, e->intParameter}, "animation event");
    if (receivers == 0 && warned_.insert("event:" + e->function).second)
      Log::Error("{}: animation event '{}' has no receiver", path(), e->function);
    // A receiver may switch state or turn this animator off.
    if (serial != stateSerial_ || !isActiveAndEnabled()) return;
  }
}

void Animator::MoveRoot(double from, double to) {
  const ClipCurve* curve = binding_.rootPositionCurve();
  if (!curve || !applyRootMotion) return;
  double length = StateLength(state_);
  bool loop = controller->states[static_cast<std::size_t>(state_)].loop;
  // How far the root travels in one full pass; without it a looping walk would jump back to its
  // start at each wrap.
  glm::vec3 lap = glm::vec3(curve->SampleVector(static_cast<float>(length)) - curve->SampleVector(0.f));
  // Position along the unwrapped time: whole laps plus the pose within the lap.
  auto at = [&](double t) {
    if (!loop) return glm::vec3(curve->SampleVector(static_cast<float>(std::min(t, length))));
    double laps = std::floor(t / length);
    return static_cast<float>(laps) * lap + glm::vec3(curve->SampleVector(static_cast<float>(t - laps * length)));
  };
  // With a length of 2 and a curve rising evenly from 0 to 3, going from 1.5 to 2.5 gives (3 +
  // 0.75) - 2.25 = 1.5, straight across the wrap.
  glm::vec3 delta = at(to) - at(from);
  Transform& t = transform();
  // The movement is turned by the object's current rotation and added to its position, so it
  // follows the facing and keeps displacement from elsewhere.
  t.SetLocalPosition(t.localPosition() + t.localRotation() * delta);
}

void Animator::RegisterType() {
  // Play is overloaded, so the cast below picks the version that takes only a name.
  Register<Animator>()
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("updateMode", &Animator::updateMode)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

}  // namespace engine
