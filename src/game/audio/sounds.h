#pragma once
// One entry of the sound bank, as a scene configures it.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

#include <string>

namespace vesk {

struct Sounds {
  VESK_RECORD(Sounds)

  std::string name;  // the key it is played by, matched exactly (case-sensitive)
  float volume = 1;  // [0, 1]
  engine::Ref<engine::AudioClip> clip;
  float pitch = 1;  // the source's pitch when the bank is made
  // Made by the bank for this entry; not configured (and not written by scenes or copies).
  engine::Ref<engine::AudioSource> audio;
};

void RegisterSounds();

}  // namespace vesk
