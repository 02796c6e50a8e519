#pragma once
// The player's look sensitivity and music volume, each shown on a slider and written to the
// device store (undecorated "sensitivity" and "music") whenever it is set. How the sliders reach
// SetSensitivity and SetMusic is scene configuration.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace vesk {

class GameSettings : public engine::Behaviour {
  VESK_TYPE(GameSettings, engine::Behaviour)
  static void RegisterType();

  engine::Ref<engine::Slider> sensitivity;  // required
  engine::Ref<engine::Slider> music;        // required

  // Shows the stored values (half of each slider's maximum when none is stored) and applies them.
  void OnCreate() override;

  // Stores `amount` and hands it to the first-person kit's input manager as the look sensitivity
  // of both axes, with look smoothing on. Without an input manager (no player in the scene) it
  // is only stored. A non-finite amount is ignored.
  void SetSensitivity(float amount);
  // Stores `amount` and sets it as the volume of the main camera's audio source (clamped there
  // to [0, 1]); only stored when there is no such source. A non-finite amount is ignored.
  void SetMusic(float amount);
};

}  // namespace vesk
