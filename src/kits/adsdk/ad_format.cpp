/*
 * Gives the enums the fixed names that log lines print and the config parser matches its format
 * names against.
 */
#include "kits/adsdk/ad_format.h"

namespace adsdk {

std::string_view ToString(AdNetwork network) { return network == AdNetwork::A ? "A" : "B"; }

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

}  // namespace adsdk
