/*
 * Exposes the held play mode, Story at first, to the type registry as a field and a setter.
 */
#include "game/levels/mode_manager.h"

#include "engine/core/type_builder.h"

namespace ZENKTOOLS::LevelManagement {

void ModeManager::RegisterType() {
  engine::Register<ModeManager>()
      .Field("currentMode", &ModeManager::currentMode)
      .Method("SetCurrentMode", &ModeManager::SetCurrentMode);
}

}  // namespace ZENKTOOLS::LevelManagement
