/*
 * Compares the clown's state with the sound on each update and acts only when they disagree, so a
 * heartbeat already playing is not restarted. A missing, disabled or inactive clown counts as not
 * chasing.
 */
#include "game/enemy/chase_heartbeat.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/enemy/killer_clown.h"

namespace vesk {

void ChaseHeartbeat::OnCreate() {
  if (!heartbeat) heartbeat = gameObject().GetComponent<engine::AudioSource>();
}

void ChaseHeartbeat::OnUpdate() {
  engine::AudioSource* source = heartbeat.get();
  if (!source) return;
  const KillerClown* c = clown.get();
  const bool chased = c && c->isActiveAndEnabled() && c->State() == ClownAIState::Chase;
  if (chased && !source->isPlaying()) source->Play();
  if (!chased && source->isPlaying()) source->Stop();
}

// OnUpdate does not run while disabled, so nothing else here would stop the sound.
void ChaseHeartbeat::OnDisable() {
  if (engine::AudioSource* source = heartbeat.get()) source->Stop();
}

void ChaseHeartbeat::RegisterType() {
  engine::Register<ChaseHeartbeat>()
      .Field("clown", &ChaseHeartbeat::clown)
      .Field("heartbeat", &ChaseHeartbeat::heartbeat);
}

}  // namespace vesk
