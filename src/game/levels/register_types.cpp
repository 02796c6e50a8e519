/*
 * Registers the level types with what they build on first: engine, kit, UI and core types, then
 * the enums, the record and list, the toolkit's components and last the game's own types.
 */
#include "game/levels/register_types.h"

#include "engine/scene/register_types.h"
#include "game/core/register_types.h"
#include "game/levels/level.h"
#include "game/levels/level_data.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_selection.h"
#include "game/levels/level_type.h"
#include "game/levels/level_ui.h"
#include "game/levels/levels_data.h"
#include "game/levels/mode_manager.h"
#include "game/levels/mode_type.h"
#include "game/levels/vesk_level_manager.h"
#include "game/levels/vesk_level_selection.h"
#include "game/levels/vesk_level_ui.h"
#include "game/ui/register_types.h"
#include "kits/fpkit/register_types.h"

namespace vesk {

void RegisterGameLevelsTypes() {
  engine::RegisterSceneTypes();
  fpkit::RegisterFpkitTypes();
  RegisterGameUiTypes();
  RegisterGameCoreTypes();
  ZENKTOOLS::LevelManagement::RegisterLevelType();
  ZENKTOOLS::LevelManagement::RegisterModeType();
  // Follows LevelType, the type of one of its fields, and precedes LevelsData, which holds a
  // vector of these records.
  ZENKTOOLS::LevelManagement::RegisterLevelData();
  ZENKTOOLS::LevelManagement::LevelsData::RegisterType();
  ZENKTOOLS::LevelManagement::Level::RegisterType();
  ZENKTOOLS::LevelManagement::ModeManager::RegisterType();
  ZENKTOOLS::LevelManagement::LevelUI::RegisterType();
  ZENKTOOLS::LevelManagement::LevelSelection::RegisterType();
  ZENKTOOLS::LevelManagement::LevelManager::RegisterType();
  // Comes after LevelManager, its base, whose registration holds the shared fields and virtual
  // methods.
  VeskLevelManager::RegisterType();
  VeskLevelSelection::RegisterType();
  VeskLevelUI::RegisterType();
}

}  // namespace vesk
