#pragma once
// The pause menu: pausing stops scaled time (time scale 0), shows the menu panel and takes
// control from the player; resuming undoes all three. The menu input (Escape, or the rig's menu
// button) toggles it, but pauses only while the player has control. Exit closes the menu, clears the inventory, sets the time scale back to 1
// and then runs the exit action, which games extend (override ExitAction, or bind onExit).
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/ref.h"

namespace fpkit {

class GameMenu : public engine::Behaviour {
  VESK_TYPE(GameMenu, engine::Behaviour)
  static void RegisterType();

  engine::Ref<engine::GameObject> menuPanel;
  bool toggleWithMenuInput = true;
  engine::Hook<> onPaused;
  engine::Hook<> onResumed;
  engine::Hook<> onExit;

  // The first live menu of the current world; null when there is none.
  [[nodiscard]] static GameMenu* Instance();

  void Pause();
  void Resume();
  void Toggle();
  // Hides the menu and forgets the pause without handing control back (the game is leaving).
  void CloseMenu();
  void Exit();
  [[nodiscard]] bool isPaused() const { return paused_; }

  void OnCreate() override;
  void OnUpdate() override;

 protected:
  // The end of Exit; the default raises onExit.
  virtual void ExitAction() { onExit.Invoke(); }

 private:
  bool paused_ = false;
};

}  // namespace fpkit
