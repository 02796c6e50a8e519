#pragma once
// Plays the heartbeat source while the clown chases and stops it as soon as the chase ends
// (the player got away, or was caught). The clown's behaviour is left alone: this only watches it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace vesk {

class KillerClown;

class ChaseHeartbeat : public engine::Behaviour {
  VESK_TYPE(ChaseHeartbeat, engine::Behaviour)
  static void RegisterType();

  engine::Ref<KillerClown> clown;
  // Looping; the source on the same object when not set.
  engine::Ref<engine::AudioSource> heartbeat;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
};

}  // namespace vesk
