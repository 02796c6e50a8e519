#pragma once
// Plays clips on its object: one main clip (Play restarts it) and any number of overlapping
// one-shots. Position and state follow engine time (scaled, unless ignoreTimeScale), with or
// without an output device: a 2 s clip at pitch 2 stops after 1 s. So that what is heard
// matches, the output plays at pitch × time scale and holds while the game is paused.
// Disabling the component silences it; enabling it with playOnEnable starts the clip.
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <vector>

namespace engine {

class AudioSource : public Behaviour {
  VESK_TYPE(AudioSource, Behaviour)
  static void RegisterType();

  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10.f;

  Ref<AudioClip> clip;
  bool loop = false;
  bool playOnEnable = true;
  bool mute = false;
  bool ignoreTimeScale = false;  // keeps playing at real speed in a paused game (menus)
  float spatialBlend = 0;        // below 0.5: plays at the listener; else from the object's position
  float minDistance = 1;         // world units: full volume inside
  float maxDistance = 500;       // world units: no further fall-off beyond

  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float volume);  // [0, 1], clamped
  [[nodiscard]] float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // [kMinPitch, kMaxPitch], clamped; also re-pitches what plays

  // Starts `clip` from the beginning (also when it already plays).
  void Play();
  // Plays `other` once, over whatever plays, at volume × volumeScale [>= 0]. Never loops; a later
  // Play does not cut it, Stop does. Null clips are logged and ignored.
  void PlayOneShot(AudioClip* other);
  void PlayOneShot(AudioClip* other, float volumeScale);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The clip or a one-shot is playing (and not paused).
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const { return paused_; }
  // Seconds into the main clip at pitch 1; 0 when it does not play.
  [[nodiscard]] double time() const;
  // Moves the main clip to `seconds` [0, its length), clamped; nothing when it does not play.
  void SetTime(double seconds);
  [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Advances by `seconds` of engine time [>= 0]; the system calls it.
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    Ref<AudioClip> clip;
    double position = 0;  // seconds into the clip
    double length = 0;
    float volumeScale = 1;
    bool loop = false;
    bool main = false;
    unsigned output = 0;  // the device's voice, 0 without output
  };

  friend class AudioSystem;
  // How fast engine time runs for this source (the time scale, or 1 with ignoreTimeScale).
  void SetTimeRate(float rate);
  void Start(AudioClip& c, float volumeScale, bool isMain);
  void StopVoices(bool mainOnly);
  void Sync(Voice& v);

  float volume_ = 1;
  float pitch_ = 1;
  bool paused_ = false;
  float timeRate_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace engine
