#pragma once
// Where the player hears from (on the main camera), and the global volume of everything.
#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  VESK_TYPE(AudioListener, Behaviour)

  // Global volume [0, 1], clamped; the game's sound on/off setting.
  [[nodiscard]] static float volume();
  static void SetVolume(float volume);
  // Back to full volume (tests).
  static void ResetState();

  void OnEnable() override;
};

}  // namespace engine
