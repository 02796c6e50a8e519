#pragma once
// One test a transition needs: bools and triggers use If/IfNot, ints and floats compare with
// `threshold` (Equals/NotEquals are for ints).
#include "engine/core/type_of.h"

#include <cstdint>
#include <string>

namespace engine {

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };
void RegisterConditionMode();

struct AnimatorCondition {
  VESK_RECORD(AnimatorCondition)

  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

void RegisterAnimatorCondition();

}  // namespace engine
