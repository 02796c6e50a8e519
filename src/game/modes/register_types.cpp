/*
 * Puts the mode components into the type registry after the enemy and ad types they work with: the
 * revive panel and the day display look up the clown, and the difficulty picker hides an ad.
 */
#include "game/modes/register_types.h"

#include "game/ads/register_types.h"
#include "game/enemy/register_types.h"
#include "game/modes/baby_mode_manager.h"
#include "game/modes/day_manager.h"
#include "game/modes/mode_selection.h"
#include "game/modes/restart_game_ui.h"
#include "game/modes/revive_panel.h"
#include "game/modes/screat_mode_timer.h"

namespace vesk {

void RegisterGameModesTypes() {
  RegisterGameEnemyTypes();
  RegisterGameAdsTypes();
  ModeSelection::RegisterType();
  BabyModeManager::RegisterType();
  DayManager::RegisterType();
  ScreatModeTimer::RegisterType();
  RevivePanel::RegisterType();
  RestartGameUI::RegisterType();
}

}  // namespace vesk
