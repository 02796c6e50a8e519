/*
 * Registers the condition record and its mode enum with the type system, pairing text names with
 * the C++ members and values.
 */
#include "engine/anim/animator_condition.h"

#include "engine/core/type_builder.h"

namespace engine {

// The labels are listed by hand, so a mode added to the enum has no registered name until it gets
// an entry here.
void RegisterConditionMode() {
  RegisterEnum<ConditionMode>("ConditionMode", {{"If", ConditionMode::If},
                                                {"IfNot", ConditionMode::IfNot},
                                                {"Greater", ConditionMode::Greater},
                                                {"Less", ConditionMode::Less},
                                                {"Equals", ConditionMode::Equals},
                                                {"NotEquals", ConditionMode::NotEquals}});
}

void RegisterAnimatorCondition() {
  Register<AnimatorCondition>()
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
}

}  // namespace engine
