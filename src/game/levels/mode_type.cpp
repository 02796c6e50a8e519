/*
 * Registers the two play modes with the type registry under their own names.
 */
#include "game/levels/mode_type.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::LevelManagement {

void RegisterModeType() {
  engine::RegisterEnum<ModeType>("ModeType", {{"Story", ModeType::Story}, {"Endless", ModeType::Endless}});
}

}  // namespace ZENKTOOLS::LevelManagement
