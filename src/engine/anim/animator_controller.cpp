/*
 * Turns the controller's name-based lists into index-based data. Prepare() first fills the
 * parameter and state lookup tables, then uses them through FindParameter() and FindState() to
 * resolve the transitions and the default state. Entries that fail to resolve are logged and
 * dropped, so the prepared list can be shorter than the authored one, though it keeps its order.
 * The result is cached until Invalidate().
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace engine {
namespace {

bool IsAny(const std::string& name) { return name.empty() || name == "Any" || name == "AnyState"; }

// Flags take only If/IfNot; Greater and Less take Int or Float. Equals on a Float is rejected, so
// exact float comparison never reaches a prepared transition.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  if (mode == ConditionMode::If || mode == ConditionMode::IfNot) return flag;
  if (mode == ConditionMode::Equals || mode == ConditionMode::NotEquals) return type == AnimatorParameterType::Int;
  return !flag;
}

}  // namespace

bool AnimatorController::Prepare() {
  // Edits to the public lists after this point go unseen until Invalidate() is called.
  if (prepared_) return usable_;
  prepared_ = true;
  stateIndex_.clear();
  parameterIndex_.clear();
  preparedTransitions_.clear();
  const std::string& where = assetPath().empty() ? std::string("(code)") : assetPath();

  // emplace keeps the existing entry, so with duplicate names the first declaration wins; the same
  // goes for states below.
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (!parameterIndex_.emplace(parameters[i].name, static_cast<int>(i)).second)
      Log::Error("controller {}: parameter '{}' is declared twice", where, parameters[i].name);
  for (std::size_t i = 0; i < states.size(); ++i)
    if (!stateIndex_.emplace(states[i].name, static_cast<int>(i)).second)
      Log::Error("controller {}: state '{}' is declared twice", where, states[i].name);

  for (const AnimatorTransition& t : transitions) {
    PreparedTransition p{IsAny(t.from) ? -1 : FindState(t.from), FindState(t.to), t.hasExitTime, t.exitTime,
                         t.offset, t.canTransitionToSelf, {}};
    // An index of -1 means both "any state" and "not found", so the name is checked again to tell
    // a wildcard from a misspelt source.
    if ((p.from < 0 && !IsAny(t.from)) || p.to < 0) {
      Log::Error("controller {}: transition {} -> {} names an unknown state", where, t.from, t.to);
      continue;
    }
    bool ok = true;
    for (const AnimatorCondition& c : t.conditions) {
      int param = FindParameter(c.parameter);
      if (param < 0 || !ModeFits(c.mode, parameters[static_cast<std::size_t>(param)].type)) {
        Log::Error("controller {}: transition {} -> {} has a bad condition on '{}'", where, t.from, t.to,
                   c.parameter);
        // One bad condition drops the whole transition; keeping it without that test would let it
        // fire too easily.
        ok = false;
        break;
      }
      p.conditions.push_back({param, c.mode, c.threshold});
    }
    if (!ok) continue;
    // A transition with nothing to wait for would fire every frame; it waits for the end instead.
    if (p.conditions.empty() && !p.hasExitTime) {
      p.hasExitTime = true;
      p.exitTime = 1;
    }
    preparedTransitions_.push_back(std::move(p));
  }

  // An empty name with three states gives index 0, and with no states -1. A misspelt name also
  // gives -1 and falls back to the first state below.
  defaultIndex_ = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
  if (defaultIndex_ < 0 && !states.empty()) {
    Log::Error("controller {}: default state '{}' is unknown; using '{}'", where, defaultState, states[0].name);
    defaultIndex_ = 0;
  }
  usable_ = defaultIndex_ >= 0;
  if (!usable_) Log::Error("controller {}: has no states", where);
  return usable_;
}

// The map is keyed by std::string, so the view is copied for the lookup.
int AnimatorController::FindState(std::string_view name) const {
  auto it = stateIndex_.find(std::string(name));
  return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(std::string(name));
  return it == parameterIndex_.end() ? -1 : it->second;
}

void AnimatorController::RegisterType() {
  Register<AnimatorController>()
      .Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions)
      .Field("defaultState", &AnimatorController::defaultState);
}

}  // namespace engine
