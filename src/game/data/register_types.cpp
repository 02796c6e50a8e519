#include "game/data/register_types.h"

#include "engine/audio/register_types.h"
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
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
  using engine::Register;
  using ZENKTOOLS::DataManagement::ZenkSettings;

  Register<GameSettings>()
      .Field("sensitivity", &GameSettings::sensitivity)
      .Field("music", &GameSettings::music)
      .Method("SetSensitivity", &GameSettings::SetSensitivity)
      .Method("SetMusic", &GameSettings::SetMusic);

  Register<ZenkSettings>()
      .Field("soundToggle", &ZenkSettings::soundToggle)
      .Field("musicToggle", &ZenkSettings::musicToggle)
      .Field("shadowToggle", &ZenkSettings::shadowToggle)
      .Field("graphicsSettings", &ZenkSettings::graphicsSettings)
      .Field("controlSettings", &ZenkSettings::controlSettings)
      .Field("graphicsLevel", &ZenkSettings::graphicsLevel)
      .Field("enableShadows", &ZenkSettings::enableShadows)
      .Field("controlsType", &ZenkSettings::controlsType)
      .Field("enableMusic", &ZenkSettings::enableMusic)
      .Field("enableSound", &ZenkSettings::enableSound)
      .Method("LoadSettingData", &ZenkSettings::LoadSettingData)
      .Method("SaveSettingsData", &ZenkSettings::SaveSettingsData)
      .Method("SyncData", &ZenkSettings::SyncData)
      .Method("SyncUI", &ZenkSettings::SyncUI)
      .Method("UseShadows", &ZenkSettings::UseShadows)
      .Method("UseMusic", &ZenkSettings::UseMusic)
      .Method("UseSound", &ZenkSettings::UseSound)
      .Method("SetGraphicsLevel", &ZenkSettings::SetGraphicsLevel)
      .Method("IncreaseGraphicsLevel", &ZenkSettings::IncreaseGraphicsLevel)
      .Method("DecreaseGraphicsLevel", &ZenkSettings::DecreaseGraphicsLevel)
      .Method("SetControlsType", &ZenkSettings::SetControlsType)
      .Method("IncreaseControlType", &ZenkSettings::IncreaseControlType)
      .Method("DecreaseControlType", &ZenkSettings::DecreaseControlType);
}

}  // namespace vesk
