#pragma once
// Which network and which kind of ad; shared by the simulation, its config and its test controls.
#include <string_view>

namespace adsdk {

enum class AdNetwork { A, B };
enum class AdFormat { Banner, Interstitial, Rewarded };

[[nodiscard]] std::string_view ToString(AdNetwork network);
[[nodiscard]] std::string_view ToString(AdFormat format);

}  // namespace adsdk
