/*
 * Holds the paused flag and keeps the time scale, the panel and the player's control in line with
 * it. Pause and Resume are guarded by the flag, so repeated calls change nothing and raise no
 * second event. Resume and Exit both go through CloseMenu, but Exit leaves the player disabled and
 * ends in ExitAction.
 */
#include "kits/fpkit/game_menu.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"
#include "kits/fpkit/live_instance.h"

namespace fpkit {

GameMenu* GameMenu::Instance() {
  static engine::Ref<GameMenu> cache;
  return LiveInstance(cache);
}

void GameMenu::OnCreate() {
  // The object's path goes into the labels, so hooks of menus on different objects can be told
  // apart.
  const std::string base = path() + " GameMenu.";
  onPaused.SetLabel(base + "onPaused");
  onResumed.SetLabel(base + "onResumed");
  onExit.SetLabel(base + "onExit");
}

void GameMenu::Pause() {
  if (paused_) return;
  paused_ = true;
  engine::Time::SetTimeScale(0.f);
  if (engine::GameObject* panel = menuPanel.get()) panel->SetActive(true);
  if (InteractionManager* m = InteractionManager::Instance()) m->DisablePlayer();
  // Raised last, so listeners find time stopped and the player already disabled.
  onPaused.Invoke();
}

void GameMenu::Resume() {
  if (!paused_) return;
  CloseMenu();
  // Sets 1, not the scale that was in force before Pause.
  engine::Time::SetTimeScale(1.f);
  if (InteractionManager* m = InteractionManager::Instance()) m->EnablePlayer();
  onResumed.Invoke();
}

void GameMenu::Toggle() {
  if (paused_) Resume();
  else Pause();
}

void GameMenu::CloseMenu() {
  paused_ = false;
  if (engine::GameObject* panel = menuPanel.get()) panel->SetActive(false);
}

void GameMenu::Exit() {
  CloseMenu();
  if (Inventory* inv = Inventory::Instance()) inv->Clear();
  // The time scale is global, so it is restored before ExitAction runs; whatever that starts would
  // otherwise begin frozen. This also holds when Exit is called without a pause.
  engine::Time::SetTimeScale(1.f);
  ExitAction();
}

void GameMenu::OnUpdate() {
  if (!toggleWithMenuInput) return;
  const InputManager* in = InputManager::Instance();
  if (!in || !in->MenuPressed()) return;
  // While something else holds the player (a cutscene, a note, a finished level), pausing and
  // resuming would hand control back too early.
  const InteractionManager* m = InteractionManager::Instance();
  // Tested only when not paused: Pause itself disables the player, so testing it in both cases
  // would leave the menu input unable to resume.
  if (!paused_ && m && !m->playerEnabled()) return;
  Toggle();
}

void GameMenu::RegisterType() {
  engine::Register<GameMenu>()
      .Field("menuPanel", &GameMenu::menuPanel)
      .Field("toggleWithMenuInput", &GameMenu::toggleWithMenuInput)
      .Field("onPaused", &GameMenu::onPaused)
      .Field("onResumed", &GameMenu::onResumed)
      .Field("onExit", &GameMenu::onExit)
      .Method("Pause", &GameMenu::Pause)
      .Method("Resume", &GameMenu::Resume)
      .Method("Toggle", &GameMenu::Toggle)
      .Method("Exit", &GameMenu::Exit);
}

}  // namespace fpkit
