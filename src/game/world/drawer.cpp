/*
 * Registers the type; opening and closing come from Door.
 */
#include "game/world/drawer.h"

#include "engine/core/type_builder.h"

namespace vesk {

void Drawer::RegisterType() { engine::Register<Drawer>(); }

}  // namespace vesk
