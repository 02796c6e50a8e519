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
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  fpkit::RegisterFpkitTypes();
  touch::RegisterTouchTypes();
  engine::RegisterEnum<ZENKTOOLS::LevelManagement::SceneType>(
      "SceneType", {{"MainMenu", ZENKTOOLS::LevelManagement::SceneType::MainMenu},
                    {"Gameplay", ZENKTOOLS::LevelManagement::SceneType::Gameplay}});
  // One body: the friend declarations that reach protected fields name this function.

  engine::Register<VeskGameMenu>();

  using M = VeskSceneManager;
  engine::Register<ZENKTOOLS::Core::Singleton<M>>().Field(
      "destroyOnLoad", &ZENKTOOLS::Core::Singleton<M>::destroyOnLoad);
  engine::Register<M>()
      .Field("isFakeLoading", &M::isFakeLoading)
      .Field("loggingEnabled", &M::loggingEnabled)
      .Field("sceneToLoad", &M::sceneToLoad)
      .Field("objsToLoad", &M::objsToLoad)
      .Field("objsToDeLoad", &M::objsToDeLoad)
      .Field("progressBar", &M::progressBar)
      .Field("loadingScreen", &M::loadingScreen)
      .Field("useConsistentLoadingSpeed", &M::useConsistentLoadingSpeed)
      .Field("consistentLoadingSpeed", &M::consistentLoadingSpeed)
      .Field("onLoadingStart", &M::onLoadingStart)
      .Field("onLoadingFinished", &M::onLoadingFinished)
      .Field("loadingTime", &M::loadingTime)
      // Bindings carry at most one argument; the build index form is the one scenes need.
      .Method("LoadScene", static_cast<void (M::*)(int)>(&M::LoadScene))
      .Method("ShowLoadingScreen", &M::ShowLoadingScreen)
      .Method("LoadObjects", &M::LoadObjects)
      .Routine("LoadSceneRoutine", &M::LoadSceneRoutine)
      .Routine("LoadObjsRoutine", &M::LoadObjsRoutine);

  using Z = ZENKTOOLS::LevelManagement::ZenkSceneManager;
  engine::Register<ZENKTOOLS::Core::Singleton<Z>>().Field(
      "destroyOnLoad", &ZENKTOOLS::Core::Singleton<Z>::destroyOnLoad);
  engine::Register<Z>()
      .Field("progressBar", &Z::progressBar)
      .Field("loadingScreen", &Z::loadingScreen)
      .Field("useConsistentLoadingSpeed", &Z::useConsistentLoadingSpeed)
      .Field("consistentLoadingSpeed", &Z::consistentLoadingSpeed)
      .Method("LoadScene", static_cast<void (Z::*)(int)>(&Z::LoadScene))
      .Routine("LoadSceneRoutine", &Z::LoadSceneRoutine);

  using L = VeskSceneLoader;
  engine::Register<L>()
      .Field("objsToLoad", &L::objsToLoad)
      .Field("objsToDeLoad", &L::objsToDeLoad)
      .Method("SetFakeLoadingStatus", &L::SetFakeLoadingStatus)
      .Method("SetLoadSceneIndex", &L::SetLoadSceneIndex)
      .Method("SetObjs", &L::SetObjs)
      .Method("ShowLoadingScreen", &L::ShowLoadingScreen)
      .Method("LoadObjects", &L::LoadObjects)
      .Method("Load", &L::Load)
      .Method("RestartScene", &L::RestartScene)
      .Method("LoadNextScene", &L::LoadNextScene);

  using S = ZENKTOOLS::Utils::MiniComponents::LevelManagement::SceneLoader;
  engine::Register<S>()
      .Method("LoadScene", &S::LoadScene)
      .Method("RestartScene", &S::RestartScene)
      .Method("LoadNextScene", &S::LoadNextScene);

  using H = SceneHandler;
  engine::Register<H>()
      .Field("loadingItem", &H::loadingItem)
      .Field("loadingPanel", &H::loadingPanel)
      .Field("fakedLoadingPanel", &H::fakedLoadingPanel)
      .Field("fakedLoadingPanelDuration", &H::fakedLoadingPanelDuration)
      .Method("LoadScene", static_cast<void (H::*)(int)>(&H::LoadScene))
      .Method("LoadSceneObject", &H::LoadSceneObject)
      .Routine("LoadSceneRoutine", &H::LoadSceneRoutine)
      .Routine("LoadSceneObjectRoutine", &H::LoadSceneObjectRoutine);

  engine::Register<ZENKTOOLS::Utils::MiniComponents::ExitGame>().Method(
      "Exit", &ZENKTOOLS::Utils::MiniComponents::ExitGame::Exit);
  engine::Register<ZENKTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger>().Method(
      "SetTimeScale", &ZENKTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger::SetTimeScale);
  engine::Register<OpenURL>().Method("LoadURL", &OpenURL::LoadURL);
  engine::Register<DontDestroyOnLOAD>();
  engine::Register<VeskLoadingScreenStarter>().Field("onShown", &VeskLoadingScreenStarter::onShown);

  engine::Register<VeskCore>()
      .Field("Controls", &VeskCore::Controls)
      .Method("StartGame", &VeskCore::StartGame)
      .Routine("EnablePlayerRoutine", &VeskCore::EnablePlayerRoutine);
  engine::Register<UIManager>()
      .Field("InteractBtn", &UIManager::InteractBtn)
      .Method("SpecialPlayBTn", &UIManager::SpecialPlayBTn)
      .Method("EnableIntilization", &UIManager::EnableIntilization)
      .Routine("initControls", &UIManager::initControls);
}

}  // namespace vesk
