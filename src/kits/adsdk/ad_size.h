#pragma once
// Network A banner sizes in density-independent pixels (dp). kFullWidth stands for "the screen's
// width", resolved by whoever draws the banner.
#include <string>

namespace adsdk {

class AdSize {
 public:
  enum class Kind { Fixed, SmartBanner, AnchoredAdaptive };
  enum class Orientation { Portrait, Landscape };
  static constexpr int kFullWidth = -1;

  // A fixed size [Limit: width, height >= 1 dp; smaller values are raised to 1].
  AdSize(int widthDp, int heightDp);

  [[nodiscard]] static AdSize Banner() { return {320, 50}; }
  [[nodiscard]] static AdSize MediumRectangle() { return {300, 250}; }
  [[nodiscard]] static AdSize Leaderboard() { return {728, 90}; }
  // Full screen width; the network picks the height (the simulator: 50 dp).
  [[nodiscard]] static AdSize SmartBanner();
  // Anchored adaptive banner for a width [dp >= 1, or kFullWidth]. The simulator's height rule:
  // width / 8 (portrait) or width / 16 (landscape), clamped to 50..90 dp; 50 dp for kFullWidth.
  [[nodiscard]] static AdSize AnchoredAdaptive(int widthDp, Orientation orientation);
  [[nodiscard]] static AdSize LandscapeAnchoredAdaptive(int widthDp) {
    return AnchoredAdaptive(widthDp, Orientation::Landscape);
  }
  [[nodiscard]] static AdSize PortraitAnchoredAdaptive(int widthDp) {
    return AnchoredAdaptive(widthDp, Orientation::Portrait);
  }

  [[nodiscard]] int width() const { return width_; }    // dp, or kFullWidth
  [[nodiscard]] int height() const { return height_; }  // dp
  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] std::string ToString() const;           // "320x50", "smart 50", "adaptive 1280x60"
  bool operator==(const AdSize&) const = default;

 private:
  AdSize(Kind kind, int widthDp, int heightDp) : width_(widthDp), height_(heightDp), kind_(kind) {}
  int width_;
  int height_;
  Kind kind_ = Kind::Fixed;
};

}  // namespace adsdk
