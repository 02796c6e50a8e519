#pragma once
// Draws the banners the simulated network shows: nothing else would, and a person needs to see
// what a banner covers. Each strip (a rectangle under a canvas, with a text inside for its
// caption) stands for one banner on screen, in the network's order, at the banner's anchor and
// size, naming its unit; strips without a banner are hidden, banners without a strip are not
// drawn. Canvas units stand for dp (the 1280 x 720 reference reads as a 720 dp tall screen).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/adsdk/ad_simulator.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}  // namespace engine

namespace vesk {

class BannerAdStrip : public engine::Behaviour {
  VESK_TYPE(BannerAdStrip, engine::Behaviour)

 public:
  static void RegisterType();

  std::vector<engine::Ref<engine::GameObject>> strips;

  void OnUpdate() override;

  // Anchors, pivot and size that put a banner where its network anchors it in the parent.
  static void Place(engine::RectTransform& rect, const adsdk::BannerInfo& banner);
  [[nodiscard]] static std::string Caption(const adsdk::BannerInfo& banner);

 private:
  std::vector<std::string> shown_;  // per strip: what it shows now, empty while hidden
};

}  // namespace vesk
