#pragma once
// The failed panel's actions: a new game in the gameplay scene, or back to the menu.
#include "engine/core/behaviour.h"

namespace vesk {

class RestartGameUI : public engine::Behaviour {
  VESK_TYPE(RestartGameUI, engine::Behaviour)

  static void RegisterType();

  static constexpr int kGameplayScene = 1;  // build index
  static constexpr int kMenuScene = 0;

  // Empties the inventory and the player's hands, starts a new game and, when that worked,
  // changes to the gameplay scene without saving.
  void RestartGame();
  // The pause menu's exit: menu closed, inventory cleared, time scale 1, the menu scene loaded
  // directly.
  void ExitGame();
};

}  // namespace vesk
