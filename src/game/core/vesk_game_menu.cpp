#include "game/core/vesk_game_menu.h"

#include "game/core/vesk_scene_manager.h"

namespace vesk {

void VeskGameMenu::ExitAction() {
  GameMenu::ExitAction();  // what a scene bound to the kit's exit hook still runs
  VeskSceneManager* manager = VeskSceneManager::Instance();
  if (!manager) return;  // logged by Instance()
  manager->sceneToLoad = 0;
  manager->isFakeLoading = false;
  manager->LoadScene(manager->sceneToLoad);
}

}  // namespace vesk
