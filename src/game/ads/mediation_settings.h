#pragma once
// The ad layer's identifiers and request options, in one place. The values belong to the
// publisher's network accounts, so none is written in code: they come from
// assets/config/mediation.yaml (section `mediation`, one key per member), read on first use.
// Members not in the file keep the defaults below (identifiers empty).
//
// In the shipped file the "main" banner, rectangle and rewarded identifiers equal their "1"
// siblings and MediumRectAdUnitId3 equals MediumRectAdUnitId1: the wrapper keys its caches by
// value, so those pairs are one cached ad.
#include "kits/adsdk/ad_position.h"
#include "kits/adsdk/ad_size.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

class MediationSettings {
 public:
  MediationSettings() = delete;

  // Network A (ad units: prefix, 16-digit publisher number, "/", 10-digit unit number).
  static inline std::string testDeviceIDForNetworkA;  // added to every request, even empty
  static inline std::string applicationId;            // "~" form; read by no operation
  static inline std::string smartBannerAdUnitId;
  static inline std::string MediumRectAdUnitId;
  static inline std::string rewardedAdUnitId;
  static inline std::string smartBannerAdUnitId1;
  static inline std::string smartBannerAdUnitId2;
  static inline std::string smartBannerAdUnitId3;
  static inline std::string MediumRectAdUnitId1;
  static inline std::string MediumRectAdUnitId2;
  static inline std::string MediumRectAdUnitId3;
  static inline std::string rewardedAdUnitId1;
  static inline std::string rewardedAdUnitId2;
  static inline std::string rewardedAdUnitId3;
  static inline std::string videoInterstial;  // under a second publisher number
  static inline std::string cpInterstial;     // under a third publisher number
  static inline std::string Interstial_ad1;
  static inline std::string Interstial_ad2;
  static inline std::string Interstial_ad3;
  static inline adsdk::AdPosition adaptiveBannerAdPosition = adsdk::AdPosition::Top;  // read by no operation
  static inline adsdk::AdPosition bannerPosition = adsdk::AdPosition::Top;
  static inline adsdk::AdSize bannerSize = adsdk::AdSize::SmartBanner();
  // Network B.
  static inline std::string NetworkBAdsID;  // 7 digits
  static inline bool testMode = true;
  static inline std::string rewardedPlacementId;
  static inline std::string interstitialPlacementId;
  static inline std::string bannerPlacementId;
  // Network C (not wired).
  static inline std::string NetworkCAppId;  // 9 lower-case hex digits; read by no operation
  // Written by AdsPlugin::initiliazePlugin only; decides the "npa" extra of every request.
  static inline bool userConsent = false;

  // Reads the shipped file once per process (later calls return at once). A bad file is
  // logged and leaves every value as it was.
  static void EnsureLoaded();
  // Reads `file` now. On failure logs the error, keeps every value and returns false.
  [[nodiscard]] static bool Load(const std::filesystem::path& file);
  // The same from text; `source` names it in the error. Nothing changes unless the whole text
  // is valid (also the AdLayerSettings of its `ad_layer` section).
  [[nodiscard]] static bool LoadText(std::string_view text, std::string& error, std::string_view source = "<text>");
  // The source tree's assets/config/mediation.yaml.
  [[nodiscard]] static std::filesystem::path DefaultFile();

 private:
  static inline bool loaded_ = false;
};

}  // namespace vesk
