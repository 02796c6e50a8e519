#include "engine/input/input_system.h"

#include "engine/core/world.h"

namespace engine {

void InputSystem::Input(World&) {
  state_.BeginFrame();
  std::vector<InputEvent> batch;
  batch.swap(queue_);  // events queued while applying belong to the next frame
  for (const InputEvent& e : batch) state_.Apply(e);
}

InputSystem& InputSystem::Of(World& world) {
  if (auto* s = world.GetSystem<InputSystem>()) return *s;
  return world.AddSystem<InputSystem>();
}

}  // namespace engine
