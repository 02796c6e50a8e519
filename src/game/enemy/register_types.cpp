/*
 * Enters the enemy module's types in the engine's registry, starting with the engine and game
 * modules they stand on.
 */
#include "game/enemy/register_types.h"

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/nav/register_types.h"
#include "engine/physics/register_types.h"
#include "game/core/register_types.h"
#include "game/enemy/chase_heartbeat.h"
#include "game/enemy/clown_ai_state.h"
#include "game/enemy/killer_clown.h"
#include "game/enemy/root_motion_off.h"
#include "game/levels/register_types.h"
#include "game/world/register_types.h"

namespace vesk {

// No guard is kept here, so calling this twice is harmless only while every registration below
// tolerates being repeated.
void RegisterGameEnemyTypes() {
  engine::RegisterNavTypes();
  engine::RegisterAnimTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  RegisterGameCoreTypes();
  RegisterGameLevelsTypes();
  RegisterGameWorldTypes();
  RegisterClownAIState();
  KillerClown::RegisterType();
  RootMotionOff::RegisterType();
  ChaseHeartbeat::RegisterType();
}

}  // namespace vesk
