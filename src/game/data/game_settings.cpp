/*
 * Carries look sensitivity and music volume between the sliders, the device store and the running
 * game. On creation the stored values go onto the sliders, are read back from them and pass
 * through the setters, the same path a later change takes.
 */
#include "game/data/game_settings.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/render/camera.h"
#include "engine/store/store_system.h"
#include "game/data/stored_keys.h"
#include "kits/fpkit/input_manager.h"

#include <cmath>

namespace vesk {

void GameSettings::OnCreate() {
  engine::SettingsStore& store = engine::StoreSystem::Current();
  sensitivity->SetValue(store.GetFloat(StoredKeys::kSensitivity, sensitivity->maxValue() / 2.f));
  music->SetValue(store.GetFloat(StoredKeys::kMusic, music->maxValue() / 2.f));
  // Takes the slider's value, not the store's, so what is applied is what is shown. This also
  // writes the default on a first run: a slider maximum of 10 stores 5.
  SetSensitivity(sensitivity->value());
  SetMusic(music->value());
}

void GameSettings::SetSensitivity(float amount) {
  // A NaN would stay in the store and turn every later look into NaN.
  if (!std::isfinite(amount)) return;
  engine::StoreSystem::Current().SetFloat(StoredKeys::kSensitivity, amount);
  if (fpkit::InputManager* input = fpkit::InputManager::Instance()) {
    input->SetLookSensitivity(amount);
    input->SetLookSmoothing(true);
  }
}

void GameSettings::SetMusic(float amount) {
  if (!std::isfinite(amount)) return;
  // Stored before the camera is looked up, so the choice is kept even where nothing can play it.
  engine::StoreSystem::Current().SetFloat(StoredKeys::kMusic, amount);
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* source = camera->gameObject().GetComponent<engine::AudioSource>()) source->SetVolume(amount);
}

void GameSettings::RegisterType() {
  engine::Register<GameSettings>()
      .Field("sensitivity", &GameSettings::sensitivity)
      .Field("music", &GameSettings::music)
      .Method("SetSensitivity", &GameSettings::SetSensitivity)
      .Method("SetMusic", &GameSettings::SetMusic);
}

}  // namespace vesk
