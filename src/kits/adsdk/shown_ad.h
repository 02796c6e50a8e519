#pragma once
// The full-screen test ad that covers the screen until it is closed. The UI layer draws it (a
// panel with the network, the unit and a close button calling AdSimulator::CloseShownAd); the
// game keeps running underneath — pausing is the game's choice.
#include "kits/adsdk/ad_format.h"

#include <cstdint>
#include <string>

namespace adsdk {

struct ShownAd {
  std::uint64_t id = 0;  // new for every show
  AdNetwork network = AdNetwork::A;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;          // network A ad unit id, or network B placement
  double shownAt = 0;        // simulator seconds (AdSimulator::now)
  double watchTime = 0;      // s after shownAt at which the reward is earned (B: "finished")
  bool rewardEarned = false; // network A rewarded: the reward event was delivered
};

}  // namespace adsdk
