/*
 * Registers the parameter record and its type enum with the type system under text names.
 */
#include "engine/anim/animator_parameter.h"

#include "engine/core/type_builder.h"

namespace engine {

// These labels are string literals separate from the enumerators, so renaming an enumerator leaves
// its registered name as it was.
void RegisterAnimatorParameterType() {
  RegisterEnum<AnimatorParameterType>("AnimatorParameterType", {{"Bool", AnimatorParameterType::Bool},
                                                                {"Trigger", AnimatorParameterType::Trigger},
                                                                {"Int", AnimatorParameterType::Int},
                                                                {"Float", AnimatorParameterType::Float}});
}

// Each default is registered whatever the parameter's type, as the record holds all three side by
// side.
void RegisterAnimatorParameter() {
  Register<AnimatorParameter>()
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultBool", &AnimatorParameter::defaultBool)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat);
}

}  // namespace engine
