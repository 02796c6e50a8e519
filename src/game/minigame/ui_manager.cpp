/*
 * Holds the mini-game's clock and lamps and handles its start, retry and leave buttons. Pressing
 * start opens the race by setting the player's GmRun, which the doll and the computer runners read
 * as well, and sets the clock going. From then on t counts down here, while the runners watch it
 * themselves and fall once it reaches 0.
 */
#include "game/minigame/ui_manager.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/vesk_scene_manager.h"
#include "game/core/world_lookup.h"
#include "game/minigame/player_controller.h"
#include "kits/fpkit/kit_core.h"

#include <algorithm>
#include <string>

namespace vesk {

void UiManager::OnStart() { SoundManager::instance->Play("start"); }

void UiManager::OnUpdate() {
  if (!startcount) return;
  // Keeps falling below 0, so the runners' test for t <= 0 stays true after time is up.
  t -= engine::Time::deltaTime();
  // The cast drops the fraction, so 0.9 s left already reads 0; past the end, -3.2 becomes -3 and
  // is raised to 0.
  timershow->SetText(std::to_string(std::max(0, static_cast<int>(t))));
}

void UiManager::btnstart() {
  SoundManager& sounds = *SoundManager::instance;
  sounds.stop("start");
  sounds.Play("click");
  // Used without a check, so the scene needs a PlayerController.
  engine::Ref<PlayerController>(world().FindObjectOfType<PlayerController>())->GmRun = true;
  startpanel->SetActive(false);
  gameplaypanel->SetActive(true);
  startcount = true;
}

void UiManager::btn_retry() {
  SoundManager& sounds = *SoundManager::instance;
  // These are the two sounds the doll starts, stopped before its scene is replaced.
  sounds.stop("enem");
  sounds.stop("search");
  engine::SceneManager& scenes = WorldLookup::Scenes();
  // Loading the active scene again brings back its own clock, flags and panels, so none are reset
  // by hand.
  scenes.LoadScene(scenes.activeBuildIndex());
}

void UiManager::BacktoGamePlay() {
  // Start-up logs its own failure; the way back to play is taken either way.
  (void)fpkit::KitCore::RestartKit();
  VeskSceneManager& m = *engine::Ref<VeskSceneManager>(VeskSceneManager::Instance());
  m.sceneToLoad = kGameplayScene;
  m.isFakeLoading = false;
  // Loads directly, unlike a level press in the menu, which goes through ShowLoadingScreen.
  m.LoadScene(m.sceneToLoad);
}

void UiManager::RegisterType() {
  engine::Register<UiManager>()
      .Field("red", &UiManager::red)
      .Field("green", &UiManager::green)
      .Field("startpanel", &UiManager::startpanel)
      .Field("gameplaypanel", &UiManager::gameplaypanel)
      .Field("losepanel", &UiManager::losepanel)
      .Field("winpanel", &UiManager::winpanel)
      .Field("wineffet", &UiManager::wineffet)
      .Field("timershow", &UiManager::timershow)
      .Field("t", &UiManager::t)
      .Field("startcount", &UiManager::startcount)
      .Field("bloodeefect", &UiManager::bloodeefect)
      .Method("btnstart", &UiManager::btnstart)
      .Method("btn_retry", &UiManager::btn_retry)
      .Method("BacktoGamePlay", &UiManager::BacktoGamePlay);
}

}  // namespace vesk
