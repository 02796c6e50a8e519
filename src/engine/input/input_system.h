#pragma once
// Turns the queued platform and scripted events into this frame's input state, first thing in
// the input phase (the UI's event system dispatches the pointer events right after it).
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/input/input_state.h"

#include <vector>

namespace engine {

class InputSystem : public WorldSystem {
 public:
  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Input); }
  void Input(World&) override;

  // Takes effect at the start of the next frame's input phase, in queue order.
  void Queue(InputEvent event) { queue_.push_back(std::move(event)); }
  [[nodiscard]] std::size_t queuedCount() const { return queue_.size(); }

  [[nodiscard]] const InputState& state() const { return state_; }

  // The input system of `world`, added when it has none.
  static InputSystem& Of(World& world);

 private:
  std::vector<InputEvent> queue_;
  InputState state_;
};

}  // namespace engine
