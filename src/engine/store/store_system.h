#pragma once
// Ties a settings store to a world: the frame's writes are handed to the writer at the end of
// every frame, after the scene switches. The store itself outlives worlds (a restart of the game
// is a new world on the same store).
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"
#include "engine/store/settings_store.h"

namespace engine {

class StoreSystem : public WorldSystem {
 public:

  explicit StoreSystem(SettingsStore& store) : store_(store) {}
  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Store); }
  void EndOfFrame(World&) override { store_.EndFrame(); }
  [[nodiscard]] SettingsStore& store() const { return store_; }

  // The current world's store; a process-wide in-memory store when the world has none (so that
  // game code never needs to check).
  [[nodiscard]] static SettingsStore& Current();

 private:
  SettingsStore& store_;
};

}  // namespace engine
