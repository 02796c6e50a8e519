#pragma once
// Lets scene events play the audio source on its object, optionally only once in the
// component's life, or as soon as the scene starts.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class TriggerSound : public engine::Behaviour {
  VESK_TYPE(TriggerSound, engine::Behaviour)
  static void RegisterType();

  bool triggerOnce = false;
  bool triggerOnAwake = false;
  // The source on the same object, found when the component is created.
  engine::Ref<engine::AudioSource> audioSource;

  // Both plays share one gate: with triggerOnce the first of either is the only one.
  void Play();
  // Over whatever the source plays already.
  void PlayOneShot(engine::AudioClip* clip);
  void Pause();  // not gated

  void OnCreate() override;
  void OnStart() override;

 private:
  // False when the once-only gate is closed; closes it when it should.
  [[nodiscard]] bool PassGate();
  bool hasTriggered = false;
};

}  // namespace vesk
