/*
 * Registers a type that binds no fields or methods.
 */
#include "game/world/basement.h"

#include "engine/core/type_builder.h"

namespace vesk {

void Basement::RegisterType() { engine::Register<Basement>(); }

}  // namespace vesk
