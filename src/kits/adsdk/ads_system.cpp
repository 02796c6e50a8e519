/*
 * Turns the world's real-time clock into steps for the shared ad simulator, one per Input call,
 * counted from the system's construction.
 */
#include "kits/adsdk/ads_system.h"

#include "engine/core/world.h"
#include "kits/adsdk/ad_simulator.h"

#include <algorithm>

namespace adsdk {

AdsSystem::AdsSystem(engine::World& world) : lastRealtime_(world.clock().realtimeSinceStartup) {}

AdsSystem& AdsSystem::Install(engine::World& world) {
  if (auto* s = world.GetSystem<AdsSystem>()) return *s;
  return world.AddSystem<AdsSystem>(world);
}

void AdsSystem::Input(engine::World& world) {
  const double realtime = world.clock().realtimeSinceStartup;
  // A clock reading below the last one gives 0, so the simulator's time never runs backwards.
  const double delta = std::max(0.0, realtime - lastRealtime_);
  lastRealtime_ = realtime;
  AdSimulator::Instance().Advance(delta);
}

}  // namespace adsdk
