#pragma once
// Jumps the cutscene player on its own object to a given time (a skip button's binding).
#include "engine/core/behaviour.h"

namespace vesk {

class CutsceneSkipper : public engine::Behaviour {
  VESK_TYPE(CutsceneSkipper, engine::Behaviour)

  static void RegisterType();

  // Seconds from the cutscene's start; values past its end are handed on unchanged.
  void Skip(float SkipTime);
};

}  // namespace vesk
