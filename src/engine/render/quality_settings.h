#pragma once
// The graphics quality the game asked for: a level among named presets and the shadow setting.
// Static like the screen; main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality : std::uint8_t { Disable, HardOnly, All };

class QualitySettings {
 public:
  QualitySettings() = delete;

  [[nodiscard]] static const std::vector<std::string>& names();  // "Low", "Medium", "High"
  [[nodiscard]] static int GetQualityLevel();
  // [Limit: 0..names().size()-1] Out of range is refused (logged). Each level brings its own
  // shadow setting (Low: none, Medium: hard, High: all); SetShadows overrides it afterwards.
  [[nodiscard]] static bool SetQualityLevel(int level);
  [[nodiscard]] static ShadowQuality shadows();
  static void SetShadows(ShadowQuality shadows);
  // Back to the default level, High (tests).
  static void ResetState();
};

}  // namespace engine
