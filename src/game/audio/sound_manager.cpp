/*
 * Plays sounds by name, each entry through its own audio source. OnCreate makes the sources, Play,
 * sPlay and stop find an entry by name, and OnUpdate times the rising-pitch run that Play starts.
 */
#include "game/audio/sound_manager.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace vesk {

void SoundManager::OnCreate() {
  if (instance) {
    engine::Destroy(gameObject());
    // A rejected bank returns before making sources, so its entries have no audio and its play
    // calls do nothing.
    return;
  }
  instance = this;
  world().KeepAcrossLoads(gameObject());
  for (Sounds& s : sounds) {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnEnable = false;
    source.clip = s.clip;
    source.SetVolume(s.volume);
    source.SetPitch(s.pitch);
    s.audio = &source;
  }
}

Sounds* SoundManager::Find(const std::string& name) {
  for (Sounds& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void SoundManager::Play(const std::string& name) {
  Sounds* s = Find(name);
  if (!s || !s->audio) return;
  if (name == kRisingPitchSound) {
    // The first pickup plays at pitch 1, whatever the entry configures, the next at 1.01, then
    // 1.02. Each one restarts the timer, so only the gap between pickups counts, not the length of
    // the run.
    if (still_pitch) {
      timer = 0;
      s->audio->SetPitch(s->audio->pitch() + kPitchStep);
    } else {
      s->audio->SetPitch(1);
      still_pitch = true;
    }
  }
  s->audio->Play();
}

void SoundManager::sPlay(const std::string& name, float pitch) {
  Sounds* s = Find(name);
  if (!s || !s->audio) return;
  s->audio->SetPitch(pitch);
  s->audio->Play();
}

void SoundManager::stop(const std::string& name) {
  if (Sounds* s = Find(name); s && s->audio) s->audio->Stop();
}

void SoundManager::OnUpdate() {
  // The run ends on the first update that finds the timer above kRunGap.
  if (still_pitch && timer <= kRunGap) {
    timer += engine::Time::deltaTime();
  } else {
    timer = 0;
    still_pitch = false;
  }
}

void SoundManager::RegisterType() {
  engine::Register<SoundManager>()
      .Field("sounds", &SoundManager::sounds)
      .Field("timer", &SoundManager::timer)
      .Field("still_pitch", &SoundManager::still_pitch)
      .Method("Play", &SoundManager::Play)
      .Method("stop", &SoundManager::stop);
}

}  // namespace vesk
