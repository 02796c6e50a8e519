/*
 * Fills the meta registry for the game's core components in one call. Engine and kit types go
 * first, then the scene type enum, then the game's own components. Classes with fields, methods or
 * routines to expose bring their own RegisterType, while the two without are registered here by
 * bare type.
 */
#include "game/core/register_types.h"

#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
#include "engine/ui/register_types.h"
#include "game/core/dont_destroy_on_load.h"
#include "game/core/exit_game.h"
#include "game/core/open_url.h"
#include "game/core/scene_handler.h"
#include "game/core/scene_loader.h"
#include "game/core/scene_type.h"
#include "game/core/time_scale_changer.h"
#include "game/core/ui_manager.h"
#include "game/core/vesk_core.h"
#include "game/core/vesk_game_menu.h"
#include "game/core/vesk_loading_screen_starter.h"
#include "game/core/vesk_scene_loader.h"
#include "game/core/vesk_scene_manager.h"
#include "game/core/zenk_scene_manager.h"
#include "kits/fpkit/register_types.h"
#include "kits/touch/register_types.h"

namespace vesk {

void RegisterGameCoreTypes() {
  // The layers below come first: the components registered later derive from engine::Behaviour,
  // and VeskGameMenu from the kit's GameMenu.
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  fpkit::RegisterFpkitTypes();
  touch::RegisterTouchTypes();
  ZENKTOOLS::LevelManagement::RegisterSceneType();
  engine::Register<VeskGameMenu>();
  // Also registers the Singleton<VeskSceneManager> base, which carries the destroyOnLoad field.
  VeskSceneManager::RegisterType();
  ZENKTOOLS::LevelManagement::ZenkSceneManager::RegisterType();
  VeskSceneLoader::RegisterType();
  ZENKTOOLS::Utils::MiniComponents::LevelManagement::SceneLoader::RegisterType();
  SceneHandler::RegisterType();
  ZENKTOOLS::Utils::MiniComponents::ExitGame::RegisterType();
  ZENKTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger::RegisterType();
  OpenURL::RegisterType();
  engine::Register<DontDestroyOnLOAD>();
  VeskLoadingScreenStarter::RegisterType();
  VeskCore::RegisterType();
  UIManager::RegisterType();
}

}  // namespace vesk
