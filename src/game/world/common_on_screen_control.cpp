/*
 * Registers a type that binds no fields or methods.
 */
#include "game/world/common_on_screen_control.h"

#include "engine/core/type_builder.h"

namespace vesk {

void CommonOnScreenControl::RegisterType() { engine::Register<CommonOnScreenControl>(); }

}  // namespace vesk
