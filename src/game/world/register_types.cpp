#include "game/world/register_types.h"

#include "engine/core/register_types.h"
#include "engine/render/register_types.h"
#include "game/world/light_manager.h"

namespace vesk {

void RegisterGameWorldTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterRenderTypes();
  LightManager::RegisterType();
}

}  // namespace vesk
