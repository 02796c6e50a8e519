/*
 * Plays the audio source found on its own object, at start or on request. Play and PlayOneShot
 * share one gate, so with triggerOnce set whichever comes first uses up the single play; Pause
 * does not pass the gate.
 */
#include "game/audio/trigger_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace vesk {

void TriggerSound::OnCreate() { audioSource = gameObject().GetComponent<engine::AudioSource>(); }

void TriggerSound::OnStart() {
  if (triggerOnAwake) Play();
}

// Asking is what uses up the play, so call this only when about to play.
bool TriggerSound::PassGate() {
  if (hasTriggered) return false;
  if (triggerOnce) hasTriggered = true;
  return true;
}

void TriggerSound::Play() {
  if (PassGate()) audioSource->Play();
}

void TriggerSound::PlayOneShot(engine::AudioClip* clip) {
  if (PassGate()) audioSource->PlayOneShot(clip);
}

void TriggerSound::Pause() { audioSource->Pause(); }

void TriggerSound::RegisterType() {
  engine::Register<TriggerSound>()
      .Field("triggerOnce", &TriggerSound::triggerOnce)
      .Field("triggerOnAwake", &TriggerSound::triggerOnAwake)
      .Field("audioSource", &TriggerSound::audioSource)
      .Method("Play", &TriggerSound::Play)
      .Method("PlayOneShot", &TriggerSound::PlayOneShot)
      .Method("Pause", &TriggerSound::Pause);
}

}  // namespace vesk
