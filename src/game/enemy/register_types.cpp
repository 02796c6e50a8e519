#include "game/enemy/register_types.h"

#include "engine/runtime/engine_runtime.h"
#include "game/core/register_types.h"
#include "game/enemy/killer_clown.h"
#include "game/enemy/root_motion_off.h"
#include "game/levels/register_types.h"
#include "game/world/register_types.h"

namespace vesk {

void RegisterGameEnemyTypes() {
  engine::EngineRuntime::RegisterTypes();
  RegisterGameCoreTypes();
  RegisterGameLevelsTypes();
  RegisterGameWorldTypes();
  KillerClown::RegisterType();
  RootMotionOff::RegisterType();
}

}  // namespace vesk
