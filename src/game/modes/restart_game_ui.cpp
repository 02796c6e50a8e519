#include "game/modes/restart_game_ui.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "game/core/vesk_scene_manager.h"
#include "kits/fpkit/game_menu.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"
#include "kits/fpkit/save_game_manager.h"

namespace vesk {

void RestartGameUI::RegisterType() {
  engine::Register<RestartGameUI>()
      .Method("RestartGame", &RestartGameUI::RestartGame)
      .Method("ExitGame", &RestartGameUI::ExitGame);
}

void RestartGameUI::RestartGame() {
  if (fpkit::Inventory* inventory = fpkit::Inventory::Instance()) inventory->Clear();
  if (fpkit::InteractionManager* interaction = fpkit::InteractionManager::Instance()) interaction->DestroyHeldObject();
  fpkit::SaveGameManager& saves = *engine::Ref<fpkit::SaveGameManager>(fpkit::SaveGameManager::Instance());
  if (!saves.NewGame()) return;  // logged by the manager
  (void)saves.ChangeSceneWithoutSaving(kGameplayScene);
}

void RestartGameUI::ExitGame() {
  // The same steps as the exit of the kit's pause menu as the game extends it, also when the
  // scene has no pause menu.
  if (fpkit::GameMenu* menu = fpkit::GameMenu::Instance()) menu->CloseMenu();
  if (fpkit::Inventory* inventory = fpkit::Inventory::Instance()) inventory->Clear();
  engine::Time::SetTimeScale(1.f);
  VeskSceneManager& m = *engine::Ref<VeskSceneManager>(VeskSceneManager::Instance());
  m.sceneToLoad = kMenuScene;
  m.isFakeLoading = false;
  m.LoadScene(m.sceneToLoad);
}

}  // namespace vesk
