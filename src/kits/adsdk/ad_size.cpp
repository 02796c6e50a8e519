/*
 * Builds banner sizes, with the public constructor raising both sides to at least 1 while the
 * factories here use the private one, so that kFullWidth (-1) survives.
 */
#include "kits/adsdk/ad_size.h"

#include <fmt/format.h>

#include <algorithm>

namespace adsdk {

AdSize::AdSize(int widthDp, int heightDp) : width_(std::max(1, widthDp)), height_(std::max(1, heightDp)) {}

AdSize AdSize::SmartBanner() { return AdSize(Kind::SmartBanner, kFullWidth, 50); }

AdSize AdSize::AnchoredAdaptive(int widthDp, Orientation orientation) {
  if (widthDp != kFullWidth) widthDp = std::max(1, widthDp);
  const int divisor = orientation == Orientation::Portrait ? 8 : 16;
  // Integer division, then the clamp: portrait 360 gives 45 and becomes 50, portrait 728 gives 91
  // and becomes 90, landscape 1280 gives 80.
  const int height = widthDp == kFullWidth ? 50 : std::clamp(widthDp / divisor, 50, 90);
  return AdSize(Kind::AnchoredAdaptive, widthDp, height);
}

std::string AdSize::ToString() const {
  const std::string w = width_ == kFullWidth ? "full" : std::to_string(width_);
  switch (kind_) {
    case Kind::SmartBanner: return fmt::format("smart {}x{}", w, height_);
    case Kind::AnchoredAdaptive: return fmt::format("adaptive {}x{}", w, height_);
    case Kind::Fixed: break;
  }
  return fmt::format("{}x{}", w, height_);
}

}  // namespace adsdk
