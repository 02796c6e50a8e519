#pragma once
// Delivers the ad networks' events on the main thread: in the Input phase of every frame it moves
// the simulator's clock on by the frame's real time and runs what is due, after the engine's
// input systems (its slot in system_order.h), so its callbacks see this frame's input.
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"


namespace engine {
class World;
}

namespace adsdk {

class AdsSystem : public engine::WorldSystem {
 public:
  explicit AdsSystem(engine::World& world);
  // The world's AdsSystem, added if it has none.
  static AdsSystem& Install(engine::World& world);

  [[nodiscard]] int order() const override { return engine::OrderOf(engine::SystemSlot::LateInput); }
  void Input(engine::World& world) override;

 private:
  double lastRealtime_;
};

}  // namespace adsdk
