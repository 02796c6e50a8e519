/*
 * Passes each question about the full-screen ad on to the ad simulator's instance and holds no
 * state itself.
 */
#include "game/ads/ad_overlay.h"

#include "kits/adsdk/ad_simulator.h"

namespace vesk {

const adsdk::ShownAd* AdOverlay::ShownAd() { return adsdk::AdSimulator::Instance().shownAd(); }
bool AdOverlay::Close() { return adsdk::AdSimulator::Instance().CloseShownAd(); }
adsdk::AdEvent<>& AdOverlay::Changed() { return adsdk::AdSimulator::Instance().shownAdChanged; }

}  // namespace vesk
