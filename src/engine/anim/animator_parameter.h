#pragma once
// A named input of a controller's state machine, with its starting value.
#include "engine/core/type_of.h"

#include <cstdint>
#include <string>

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Trigger, Int, Float };
void RegisterAnimatorParameterType();

struct AnimatorParameter {
  VESK_RECORD(AnimatorParameter)

  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0;
};

void RegisterAnimatorParameter();

}  // namespace engine
