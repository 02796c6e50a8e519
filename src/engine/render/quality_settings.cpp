/*
 * Keeps the chosen quality level and shadow setting in one process-wide state that the static
 * methods read and write. Choosing a level also replaces the shadow setting, so SetShadows must
 * come after SetQualityLevel to last.
 */
#include "engine/render/quality_settings.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Indexed by level, so it needs one entry for each name in names(), in the same order.
constexpr ShadowQuality kLevelShadows[] = {ShadowQuality::Disable, ShadowQuality::HardOnly, ShadowQuality::All};

// The defaults must agree with each other: level 2 is High, whose table entry is All.
struct QualityState {
  int level = 2;
  ShadowQuality shadows = ShadowQuality::All;
};

QualityState& State() {
  static QualityState state;
  return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames{"Low", "Medium", "High"};
  return kNames;
}

int QualitySettings::GetQualityLevel() { return State().level; }

bool QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level >= static_cast<int>(names().size())) {
    Log::Error("QualitySettings.SetQualityLevel({}): levels are 0..{}", level, names().size() - 1);
    return false;
  }
  State().level = level;
  State().shadows = kLevelShadows[level];
  return true;
}

ShadowQuality QualitySettings::shadows() { return State().shadows; }
void QualitySettings::SetShadows(ShadowQuality shadows) { State().shadows = shadows; }
void QualitySettings::ResetState() { State() = QualityState{}; }

}  // namespace engine
