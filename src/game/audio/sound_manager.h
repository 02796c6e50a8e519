#pragma once
// The bank of named sounds: one audio source per entry, made when the first bank is created and
// kept across scene loads with its object (which must be a root: the engine keeps only roots).
// A bank in a later scene gives way to the first one and destroys its own object.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/audio/sounds.h"

#include <string>
#include <vector>

namespace vesk {

class SoundManager : public engine::Behaviour {
  VESK_TYPE(SoundManager, engine::Behaviour)
  static void RegisterType();

  // The pickup sound whose pitch rises while pickups follow each other closely.
  static constexpr const char* kRisingPitchSound = "collect_cube";
  static constexpr float kPitchStep = 0.01f;
  static constexpr float kRunGap = 1.f;  // seconds of scaled time that end a rising run

  // The registered bank; reads empty once it is destroyed.
  static inline engine::Ref<SoundManager> instance;

  std::vector<Sounds> sounds;
  float timer = 0;           // seconds since the last rising-pitch pickup
  bool still_pitch = false;  // a rising-pitch run is in progress

  // Unknown names do nothing; only the first entry of a name is ever used.
  void Play(const std::string& name);
  // Leaves the entry at `pitch` for later plays.
  void sPlay(const std::string& name, float pitch);
  void stop(const std::string& name);

  // The first entry named `name`; null when none.
  [[nodiscard]] Sounds* Find(const std::string& name);

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace vesk
