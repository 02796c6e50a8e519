/*
 * Makes the LevelType enum known to the type registry, with its value under its name.
 */
#include "game/levels/level_type.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::LevelManagement {

void RegisterLevelType() {
  engine::RegisterEnum<LevelType>("LevelType", {{"Default", LevelType::Default}});
}

}  // namespace ZENKTOOLS::LevelManagement
