#pragma once
// A method called by name on the animated object's components when playback passes `time`,
// once per pass of the clip. The argument given is the parameter matching the method's
// argument kind (bool and int read intParameter, nonzero meaning true).
#include "engine/core/type_of.h"

#include <string>

namespace engine {

struct AnimationEvent {
  VESK_RECORD(AnimationEvent)

  float time = 0;  // seconds from the clip start [0, clip length]
  std::string function;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

void RegisterAnimationEvent();

}  // namespace engine
