#pragma once
// The ad layer's own knobs beside the network identifiers, read from the `ad_layer` section of
// assets/config/mediation.yaml together with MediationSettings.
#include <string>

namespace vesk {

class AdLayerSettings {
 public:
  AdLayerSettings() = delete;

  // Scene names loaded by CustomAdmanager's LoadNextScene / LoadPrviousScene: ad-test scenes
  // that are not in the game's build list.
  static inline std::string adTestNextScene;
  static inline std::string adTestPreviousScene;
  // Seconds of real time after an ad manager is created (a scene, and with it a level, starts)
  // during which its interstitial chain shows nothing: the stores allow no interstitial as a
  // level starts. [>= 0]
  static inline double interstitialQuietSeconds = 0;
  // Opened by a cross-promotion button whose own link is empty; https only.
  static inline std::string crossPromotionLink;
};

}  // namespace vesk
