#pragma once
// How the simulated networks behave: fill, latency and reward timing per network and format,
// with optional overrides per network A unit and per network B placement. Times are seconds of
// real time (the simulation runs on the world's real clock, so pausing the game does not stop a
// load). Read from assets/config/ads.yaml or built in code (tests).
#include "kits/adsdk/ad_format.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace adsdk {

// Seconds, drawn uniformly in [min, max] for each load [Limit: 0 <= min <= max].
struct Latency {
  double min = 0;
  double max = 0;
};

struct FormatSettings {
  double fillRate = 1;        // [0, 1] chance that a load is filled
  Latency loadLatency;        // from the load call to its loaded / failed-to-load event
  double watchTime = 0;       // [>= 0] s shown before the reward is earned (B: before "finished")
  double autoCloseAfter = 0;  // [>= 0] s after which a shown ad closes itself; 0: only when closed
  double rewardAmount = 1;    // network A rewarded ads
  std::string rewardType = "reward";
};

struct PlacementSettings {
  AdFormat format = AdFormat::Interstitial;
  FormatSettings settings;
};

struct NetworkASettings {
  double initLatency = 0;  // s from Initialize to its completion callback
  FormatSettings banner;
  FormatSettings interstitial;
  FormatSettings rewarded;
  std::map<std::string, FormatSettings, std::less<>> units;  // by ad unit id; replaces the format's

  [[nodiscard]] const FormatSettings& For(AdFormat format, std::string_view unitId) const;
};

struct NetworkBSettings {
  double initLatency = 0;   // s from Initialize until placements start loading
  double retryAfter = 30;   // [> 0] s before an unfilled placement loads again
  FormatSettings banner;
  FormatSettings interstitial;
  FormatSettings rewarded;
  std::map<std::string, PlacementSettings, std::less<>> placements;  // the dashboard's placements
  std::string defaultPlacement;  // answers IsReady() and Show() without a name; must be listed

  [[nodiscard]] const FormatSettings& For(AdFormat format) const;
};

struct AdsConfig {
  std::uint64_t seed = 1;  // fill and latency draws repeat for the same seed and call order
  NetworkASettings networkA;
  NetworkBSettings networkB;

  // Parses the YAML layout of assets/config/ads.yaml. On failure returns nothing and sets
  // `error` to a line naming the file (`source`) and the offending key.
  [[nodiscard]] static std::optional<AdsConfig> FromText(std::string_view text, std::string& error,
                                                         std::string_view source = "<text>");
  [[nodiscard]] static std::optional<AdsConfig> FromFile(const std::filesystem::path& file, std::string& error);
  // The source tree's assets/config/ads.yaml.
  [[nodiscard]] static std::filesystem::path DefaultFile();
};

}  // namespace adsdk
