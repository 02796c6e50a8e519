/*
 * Registers the kits and shared game modules first, then the mini-game's own types.
 */
#include "game/minigame/register_types.h"

#include "game/audio/register_types.h"
#include "game/core/register_types.h"
#include "game/minigame/aiplayer.h"
#include "game/minigame/camfollow.h"
#include "game/minigame/enem_ctr.h"
#include "game/minigame/player_controller.h"
#include "game/minigame/ui_manager.h"
#include "kits/fpkit/register_types.h"
#include "kits/touch/register_types.h"

namespace vesk {

void RegisterGameMinigameTypes() {
  // The first call runs the lambda and later calls skip it. Nothing called inside may lead back
  // here, since re-entering a static's initialiser is undefined behaviour.
  static const bool done = [] {
    fpkit::RegisterFpkitTypes();
    touch::RegisterTouchTypes();
    RegisterGameCoreTypes();
    RegisterGameAudioTypes();
    enemCtr::RegisterType();
    UiManager::RegisterType();
    PlayerController::RegisterType();
    aiplayer::RegisterType();
    camfollow::RegisterType();
    return true;
  }();
  (void)done;
}

}  // namespace vesk
