/*
 * Keeps the settings as plain fields between the store, the panel and the engine. Loading fills
 * the fields and applies them, the change methods touch only fields and what the panel shows, and
 * saving writes the fields and applies them. Neither loading nor saving refreshes the panel, so
 * SyncUI has to be called for the controls to show loaded values.
 */
#include "game/data/zenk_settings.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/type_builder.h"
#include "engine/render/quality_settings.h"
#include "game/data/zenk_keys.h"
#include "game/data/zenk_player_prefs.h"

#include <algorithm>
#include <cstddef>

namespace ZENKTOOLS::DataManagement {

void ZenkSettings::OnCreate() { LoadSettingData(); }
// Enabling the panel again drops unsaved changes to each setting that has a stored entry, because
// the stored value overwrites the field.
void ZenkSettings::OnEnable() { LoadSettingData(); }

void ZenkSettings::LoadSettingData() {
  // Checked first because a missing bool loads as false, which would turn off shadows that are on
  // by default. The checks below protect their defaults in the same way.
  if (ZenkPlayerPrefs::HasBool(ZenkKeys::ENABLE_SHADOWS_KEY))
    enableShadows = ZenkPlayerPrefs::LoadBool(ZenkKeys::ENABLE_SHADOWS_KEY);
  if (ZenkPlayerPrefs::HasInt(ZenkKeys::GRAPHICS_LEVEL_KEY))
    graphicsLevel = ZenkPlayerPrefs::LoadInt(ZenkKeys::GRAPHICS_LEVEL_KEY);
  if (ZenkPlayerPrefs::HasInt(ZenkKeys::CONTROLS_TYPE_KEY))
    controlsType = ZenkPlayerPrefs::LoadInt(ZenkKeys::CONTROLS_TYPE_KEY);
  if (ZenkPlayerPrefs::HasBool(ZenkKeys::ENABLE_SOUND_KEY))
    enableSound = ZenkPlayerPrefs::LoadBool(ZenkKeys::ENABLE_SOUND_KEY);
  if (ZenkPlayerPrefs::HasBool(ZenkKeys::ENABLE_MUSIC_KEY))
    enableMusic = ZenkPlayerPrefs::LoadBool(ZenkKeys::ENABLE_MUSIC_KEY);
  SyncData();
}

// Does not force the write to disk; that is left to the store's own schedule.
void ZenkSettings::SaveSettingsData() {
  ZenkPlayerPrefs::SaveBool(enableShadows, ZenkKeys::ENABLE_SHADOWS_KEY);
  ZenkPlayerPrefs::SaveInt(graphicsLevel, ZenkKeys::GRAPHICS_LEVEL_KEY);
  ZenkPlayerPrefs::SaveInt(controlsType, ZenkKeys::CONTROLS_TYPE_KEY);
  ZenkPlayerPrefs::SaveBool(enableSound, ZenkKeys::ENABLE_SOUND_KEY);
  // Saves the player's choice, not what the toggle shows: with sound off the toggle is off while
  // this can still be true.
  ZenkPlayerPrefs::SaveBool(enableMusic, ZenkKeys::ENABLE_MUSIC_KEY);
  SyncData();
}

void ZenkSettings::SyncData() {
  // The level brings its own shadow setting, so shadows are set after it.
  (void)engine::QualitySettings::SetQualityLevel(graphicsLevel);
  engine::QualitySettings::SetShadows(enableShadows ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
  engine::AudioListener::SetVolume(enableSound ? 1.f : 0.f);
}

void ZenkSettings::SyncUI() {
  soundToggle->SetIsOnWithoutNotify(enableSound);
  ShowMusicToggle();
  shadowToggle->SetIsOnWithoutNotify(enableShadows);
  // Goes through the setter, which clamps the field as well as the display: a loaded level of 5
  // becomes 2 here.
  SetGraphicsLevel(graphicsLevel);
  SetControlsType(controlsType);
}

void ZenkSettings::UseShadows(bool active) { enableShadows = active; }
void ZenkSettings::UseMusic(bool active) { enableMusic = active; }

void ZenkSettings::UseSound(bool active) {
  // Set first, since ShowMusicToggle reads it to decide both whether the toggle can be pressed and
  // how it looks.
  enableSound = active;
  ShowMusicToggle();
}

// Without notifying: the music toggle's hook sets enableMusic, and showing it off while sound is
// off must not forget that music was on.
void ZenkSettings::ShowMusicToggle() {
  musicToggle->SetInteractable(enableSound);
  // With sound off and music on this shows off; turning sound back on shows it on again, because
  // enableMusic was never changed.
  musicToggle->SetIsOnWithoutNotify(enableSound && enableMusic);
}

void ZenkSettings::SetGraphicsLevel(int level) {
  // Clamped before it serves as a child index, so ShowOnly never converts a negative number to an
  // unsigned one.
  graphicsLevel = std::clamp(level, kMinLevel, kMaxLevel);
  ShowOnly(*graphicsSettings, graphicsLevel);
}
// A negative increment steps down: -1 from level 0 wraps to 2.
void ZenkSettings::IncreaseGraphicsLevel(int increment) { SetGraphicsLevel(Stepped(graphicsLevel, increment)); }
void ZenkSettings::DecreaseGraphicsLevel(int decrement) {
  // Widened before the sign changes, because negating the smallest int does not fit in an int.
  SetGraphicsLevel(Stepped(graphicsLevel, -static_cast<long long>(decrement)));
}

// Changes the field and the indicator only; SyncData does not read controlsType, so applying the
// settings leaves the scheme to others.
void ZenkSettings::SetControlsType(int type) {
  controlsType = std::clamp(type, kMinLevel, kMaxLevel);
  ShowOnly(*controlSettings, controlsType);
}
void ZenkSettings::IncreaseControlType(int increment) { SetControlsType(Stepped(controlsType, increment)); }
void ZenkSettings::DecreaseControlType(int decrement) {
  SetControlsType(Stepped(controlsType, -static_cast<long long>(decrement)));
}

// Wraps instead of taking a remainder: 2 + 2 gives 0, not 1; 1 - 2 gives 2.
int ZenkSettings::Stepped(int level, long long step) {
  // Level 2 plus a step of 2147483647 is 2147483649, too large for an int, and still ends up as 0.
  // A level loaded out of range wraps as well: 5 stepped by -1 is 4, which gives 0.
  const long long v = static_cast<long long>(level) + step;
  if (v > kMaxLevel) return kMinLevel;
  if (v < kMinLevel) return kMaxLevel;
  return static_cast<int>(v);
}

void ZenkSettings::ShowOnly(engine::GameObject& container, int index) {
  // Clearing every child first means the previous choice need not be known. The chosen child is
  // switched off and on again even if it was already showing.
  for (std::size_t i = 0; i < container.childCount(); ++i) container.GetChild(i)->SetActive(false);
  if (engine::GameObject* chosen = container.GetChild(static_cast<std::size_t>(index))) chosen->SetActive(true);
}

// The private helpers are left out, as they are reached only through the methods registered here.
void ZenkSettings::RegisterType() {
  engine::Register<ZenkSettings>()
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

}  // namespace ZENKTOOLS::DataManagement
