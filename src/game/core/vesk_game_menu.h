#pragma once
// The first-person kit's pause menu as this game extends it: after the kit's own exit steps
// (close the menu, clear the inventory, time scale 1) it asks the scene manager for the menu.
#include "kits/fpkit/game_menu.h"

namespace vesk {

class VeskGameMenu : public fpkit::GameMenu {
  VESK_TYPE(VeskGameMenu, fpkit::GameMenu)

 protected:
  void ExitAction() override;
};

}  // namespace vesk
