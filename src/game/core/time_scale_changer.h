#pragma once
// Sets the game's time scale from a button or hook.
#include "engine/core/behaviour.h"

namespace ZENKTOOLS::Utils::MiniComponents::Misc {

class TimeScaleChanger : public engine::Behaviour {
  VESK_TYPE(TimeScaleChanger, engine::Behaviour)
  static void RegisterType();

  // `value` is clamped to [0, 1]: this only pauses or slows the game, never speeds it up.
  void SetTimeScale(float value);
};

}  // namespace ZENKTOOLS::Utils::MiniComponents::Misc
