/*
 * Offers a call to each live component in order, looking the method up by name on its registered
 * type and picking the one argument its kind asks for.
 */
#include "engine/anim/method_caller.h"

#include "engine/core/world.h"

namespace engine {
namespace {

Value Argument(const CallArguments& a, ArgKind kind) {
  switch (kind) {
    case ArgKind::Bool: return a.integer != 0;
    case ArgKind::Int:
    case ArgKind::Enum: return a.integer;
    case ArgKind::Float: return a.number;
    case ArgKind::String: return std::string(a.text);
    // Kinds with no matching parameter get an empty value; the method is still called.
    case ArgKind::None:
    case ArgKind::Object:
    case ArgKind::Vector2:
    case ArgKind::Vector3: return {};
  }
  return {};
}

}  // namespace

int MethodCaller::Call(GameObject& target, const std::string& method, const CallArguments& args,
                       std::string_view context) {
  int receivers = 0;
  // By index: a receiver may add components.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    if (c.isDestroyed()) continue;
    const MethodInfo* m = c.GetType().FindMethod(method);
    if (!m) continue;
    // Counted before the call, so a receiver that throws is not mistaken for a missing one.
    ++receivers;
    try {
      m->call(c, Argument(args, m->arg));
    } catch (...) {
      World::ReportException(c, method + " (" + std::string(context) + ")");
    }
  }
  return receivers;
}

}  // namespace engine
