/*
 * Keeps network A's switches in one static state shared by all callers. Initialize only schedules
 * its completion on the simulator; the initialized flag turns true when that task runs, just
 * before the callback. Reset returns the switches to their defaults and makes completions still
 * queued harmless.
 */
#include "kits/adsdk/network_ads.h"

#include "engine/core/log.h"
#include "kits/adsdk/ad_simulator.h"

namespace adsdk {
namespace {

struct State {
  bool initialized = false;
  bool pauseOnBackground = false;
  std::uint64_t generation = 0;  // drops completions queued before a Reset
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

void NetworkAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  auto& sim = AdSimulator::Instance();
  engine::Log::Info("adsdk: network A initialising");
  const std::uint64_t generation = Get().generation;
  sim.Schedule(sim.config().networkA.initLatency, [generation, onComplete = std::move(onComplete)] {
    // A completion queued under generation 3 finds 4 after a Reset and stops, leaving the flag and
    // callback untouched.
    if (Get().generation != generation) return;
    Get().initialized = true;
    engine::Log::Info("adsdk: network A initialised");
    if (onComplete) onComplete(InitializationStatus{true, "Simulated network A ready (test ads)"});
  });
}

bool NetworkAds::initialized() { return Get().initialized; }

void NetworkAds::SetPauseOnBackground(bool pause) {
  Get().pauseOnBackground = pause;
  engine::Log::Info("adsdk: network A pause on background {}", pause ? "on" : "off");
}

bool NetworkAds::pauseOnBackground() { return Get().pauseOnBackground; }

void NetworkAds::Reset() {
  // Saved first because the assignment below would put the count back to 0.
  const std::uint64_t generation = Get().generation + 1;
  Get() = State{};
  Get().generation = generation;
}

}  // namespace adsdk
