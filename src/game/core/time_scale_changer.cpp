#include "game/core/time_scale_changer.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"

#include <algorithm>
#include <cmath>

namespace ZENKTOOLS::Utils::MiniComponents::Misc {

void TimeScaleChanger::SetTimeScale(float value) {
  // A NaN from a bad binding would otherwise reach the clock unclamped.
  if (std::isnan(value)) value = 0.f;
  engine::Time::SetTimeScale(std::clamp(value, 0.f, 1.f));
}

void TimeScaleChanger::RegisterType() {
  engine::Register<TimeScaleChanger>().Method(
      "SetTimeScale", &TimeScaleChanger::SetTimeScale);
}

}  // namespace ZENKTOOLS::Utils::MiniComponents::Misc
