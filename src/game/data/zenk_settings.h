#pragma once
// The toolkit's settings panel: shadows, graphics level, control scheme, sound and music, kept
// through ZenkPlayerPrefs under the ZenkKeys keys. The Use/Set/Increase/Decrease operations change
// the fields and the indicators only; nothing reaches the engine or the store until
// SaveSettingsData, which saves and applies.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/toggle.h"

namespace ZENKTOOLS::DataManagement {

class ZenkSettings : public engine::Behaviour {
  VESK_TYPE(ZenkSettings, engine::Behaviour)
  static void RegisterType();

  static constexpr int kMinLevel = 0;
  static constexpr int kMaxLevel = 2;  // graphics levels and control schemes are both 0..2

  engine::Ref<engine::Toggle> soundToggle;   // required
  engine::Ref<engine::Toggle> musicToggle;   // required
  engine::Ref<engine::Toggle> shadowToggle;  // required
  // One indicator child per graphics level / control scheme, in order; only the chosen one is
  // active. Required; missing children are skipped.
  engine::Ref<engine::GameObject> graphicsSettings;
  engine::Ref<engine::GameObject> controlSettings;
  int graphicsLevel = 2;  // engine quality level, 0..2 (a stored value is taken unclamped)
  bool enableShadows = true;
  int controlsType = 0;  // 0..2, shown only; its meaning is project configuration
  bool enableMusic = true;  // stored and shown, not applied here
  bool enableSound = true;

  // Both load the stored settings (and apply them).
  void OnCreate() override;
  void OnEnable() override;

  // Each setting that has a stored entry takes it, the others keep their values; then SyncData.
  void LoadSettingData();
  // Saves every setting, then SyncData.
  void SaveSettingsData();
  // Quality level <- graphicsLevel (the engine refuses and logs one out of its range), shadows
  // all or none, global volume 1 or 0 from the sound flag.
  void SyncData();
  // Shows the settings on the toggles and indicators. Shown values do not feed back into the
  // settings: the toggles change without invoking their hooks.
  void SyncUI();

  void UseShadows(bool active);
  void UseMusic(bool active);
  // Also shows the music toggle on only while sound and music are both on, and lets it be
  // pressed only while sound is on; enableMusic keeps its value.
  void UseSound(bool active);

  // Clamped to 0..2; activates only the indicator of the new value.
  void SetGraphicsLevel(int level);
  // Steps wrap at the ends: past 2 goes to 0, below 0 goes to 2 (any step size).
  void IncreaseGraphicsLevel(int increment);
  void DecreaseGraphicsLevel(int decrement);
  void SetControlsType(int type);
  void IncreaseControlType(int increment);
  void DecreaseControlType(int decrement);

 private:
  // The wrapped result of level + step; computed wide so that no step size overflows.
  [[nodiscard]] static int Stepped(int level, long long step);
  // Deactivates every child of `container`, then activates the child at `index` if there is one.
  static void ShowOnly(engine::GameObject& container, int index);
  void ShowMusicToggle();
};

}  // namespace ZENKTOOLS::DataManagement
