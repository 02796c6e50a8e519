/*
 * Brings the registration of the game's subsystems together in one call, core first. Some of these
 * functions also call one another: the modes one registers the enemy and ad types that are listed
 * here as well, so each of them has to bear being repeated.
 */
#include "game/register_game_types.h"

#include "game/ads/register_types.h"
#include "game/audio/register_types.h"
#include "game/core/register_types.h"
#include "game/data/register_types.h"
#include "game/enemy/register_types.h"
#include "game/guidance/register_types.h"
#include "game/levels/register_types.h"
#include "game/minigame/register_types.h"
#include "game/modes/register_types.h"
#include "game/narrative/register_types.h"
#include "game/ui/register_types.h"
#include "game/world/register_types.h"

namespace vesk {

void RegisterGameTypes() {
  RegisterGameCoreTypes();
  RegisterGameDataTypes();
  RegisterGameLevelsTypes();
  RegisterGameUiTypes();
  RegisterGameWorldTypes();
  RegisterGameEnemyTypes();
  RegisterGameModesTypes();
  RegisterGameGuidanceTypes();
  RegisterGameNarrativeTypes();
  RegisterGameAdsTypes();
  RegisterGameAudioTypes();
  RegisterGameMinigameTypes();
}

}  // namespace vesk
