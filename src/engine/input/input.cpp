/*
 * Answers input queries from the current world's InputSystem, looked up afresh on each call.
 */
#include "engine/input/input.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

const InputState& Input::State() {
  // The fallback is static because State returns a reference, which must outlive the call.
  static const InputState kNothing;
  World* w = World::Current();
  const InputSystem* s = w ? w->GetSystem<InputSystem>() : nullptr;
  return s ? s->state() : kNothing;
}

Touch Input::GetTouch(int index) {
  const auto& all = State().touches();
  if (index < 0 || index >= static_cast<int>(all.size())) return {};
  return all[static_cast<std::size_t>(index)];
}

}  // namespace engine
