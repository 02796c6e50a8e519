/*
 * Asks the world to keep this object when the component starts, not at creation.
 */
#include "game/core/dont_destroy_on_load.h"

#include "engine/core/world.h"

namespace vesk {

void DontDestroyOnLOAD::OnStart() { world().KeepAcrossLoads(gameObject()); }

}  // namespace vesk
