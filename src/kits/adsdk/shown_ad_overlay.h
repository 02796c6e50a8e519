#pragma once
// Shows the simulator's full-screen ad as a person sees it: a canvas above everything (a dark
// cover, the network and unit, and a close button that calls AdSimulator::CloseShownAd). It
// follows the simulator each frame, so the cover appears and goes with the ad. The executable
// adds one to every drawn run; headless tests may add one to press the close button by input.
#include "engine/core/behaviour.h"

#include <cstdint>

namespace adsdk {

class ShownAdOverlay : public engine::Behaviour {
  VESK_TYPE(ShownAdOverlay, engine::Behaviour)

  static constexpr int kSortingOrder = 30000;  // above every game canvas

  void OnUpdate() override;

  // The cover's object while an ad is shown, else null.
  [[nodiscard]] engine::GameObject* cover() const { return cover_; }

 private:
  void Build();
  engine::GameObject* cover_ = nullptr;
  std::uint64_t shownId_ = 0;
};

}  // namespace adsdk
