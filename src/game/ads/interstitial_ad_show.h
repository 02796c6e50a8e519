#pragma once
// Operations for buttons and scene events; each asks the registered ad manager.
#include "engine/core/behaviour.h"

#include <string>

namespace vesk {

class interstitialAd_Show : public engine::Behaviour {
  VESK_TYPE(interstitialAd_Show, engine::Behaviour)

  static void RegisterType();

  void ShowInterstitialAd();
  void showRewardedVideo();
  void showSmartBanner();
  void TrackEvent_caller(const std::string& eventName);  // does nothing
};

}  // namespace vesk
