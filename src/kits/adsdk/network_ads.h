#pragma once
// Network A's global switches. Initialising is optional for the simulator (loads work before it,
// as the network loads lazily); the completion callback arrives between frames after the
// configured init latency, once per Initialize call.
#include <functional>
#include <string>

namespace adsdk {

struct InitializationStatus {
  bool ready = true;
  std::string description;  // "Simulated network A ready (test ads)"
};

class NetworkAds {
 public:
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  [[nodiscard]] static bool initialized();  // after the completion was delivered
  // Whether the platform should pause the app while a full-screen ad is in front. Stored and
  // reported only: the simulator never pauses the game (time scale is the game's business).
  static void SetPauseOnBackground(bool pause);
  [[nodiscard]] static bool pauseOnBackground();

 private:
  friend class TestControls;
  static void Reset();
};

}  // namespace adsdk
