/*
 * Registers engine types first, then the first-person kit's, and last the two settings components,
 * whose fields refer to engine types such as sliders, toggles and game objects.
 */
#include "game/data/register_types.h"

#include "engine/audio/register_types.h"
#include "engine/core/register_types.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "game/data/game_settings.h"
#include "game/data/zenk_settings.h"
#include "kits/fpkit/register_types.h"

namespace vesk {

void RegisterGameDataTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterRenderTypes();
  fpkit::RegisterFpkitTypes();
  GameSettings::RegisterType();
  ZENKTOOLS::DataManagement::ZenkSettings::RegisterType();
}

}  // namespace vesk
