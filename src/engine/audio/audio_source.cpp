/*
 * Keeps a list of playing voices whose positions are counted in engine time, with the device voice
 * following as the audible copy. Start creates an entry, Advance moves it and removes it at its
 * end, and Sync pushes gain, pitch and position to the device. AudioSystem calls SetTimeRate and
 * then Advance each frame. Entries are kept even when their device voice is 0, so playback state
 * behaves the same without output.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  for (Voice& v : voices_) Sync(v);
}

void AudioSource::SetPitch(float pitch) {
  // Clamp would pass NaN through, so NaN and infinities fall back to normal pitch.
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.f;
  for (Voice& v : voices_) Sync(v);
}

void AudioSource::OnEnable() {
  AudioSystem::For(world()).Add(*this);
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  AudioClip* c = clip.get();
  if (!c) {
    Log::Warning("{}: AudioSource.Play without a clip", path());
    return;
  }
  // Only the previous main voice is cut; one-shots keep their entries.
  StopVoices(true);
  paused_ = false;
  Start(*c, 1.f, true);
}

void AudioSource::PlayOneShot(AudioClip* other) { PlayOneShot(other, 1.f); }

void AudioSource::PlayOneShot(AudioClip* other, float volumeScale) {
  if (!other) {
    Log::Warning("{}: AudioSource.PlayOneShot without a clip", path());
    return;
  }
  Start(*other, std::max(0.f, volumeScale), false);
}

// Common path of Play and PlayOneShot. Only the main voice may take the `loop` setting, and it is
// copied here, so changing `loop` later affects the next Play rather than the current one.
void AudioSource::Start(AudioClip& c, float volumeScale, bool isMain) {
  if (!isActiveAndEnabled()) return;  // a disabled source stays silent
  if (!c.EnsureLoaded()) return;
  Voice v;
  v.clip = &c;
  v.length = c.length();
  v.volumeScale = volumeScale;
  v.loop = isMain && loop;
  v.main = isMain;
  AudioSystem& system = AudioSystem::For(world());
  // The system drops disabled sources from its list, so the source makes sure it is listed before
  // it has a voice to advance.
  system.Add(*this);
  v.output = system.device().StartVoice(c, 0.0, v.loop);
  // Sync runs before the pause so that a voice held back now already has the right gain and pitch
  // when it resumes.
  Sync(v);
  if (paused_ || timeRate_ <= 0) system.device().PauseVoice(v.output);
  voices_.push_back(v);
}

void AudioSource::StopVoices(bool mainOnly) {
  // GetSystem is used instead of For so that stopping does not create an audio system and open a
  // device. The entries are erased either way.
  AudioSystem* system = gameObject().world().GetSystem<AudioSystem>();
  std::erase_if(voices_, [&](const Voice& v) {
    if (mainOnly && !v.main) return false;
    if (system) system->device().StopVoice(v.output);
    return true;
  });
}

void AudioSource::Stop() {
  StopVoices(false);
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioSystem* system = world().GetSystem<AudioSystem>())
    for (const Voice& v : voices_) system->device().PauseVoice(v.output);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (timeRate_ <= 0) return;  // the game is paused: the output resumes with it
  if (AudioSystem* system = world().GetSystem<AudioSystem>())
    for (const Voice& v : voices_) system->device().ResumeVoice(v.output);
}

void AudioSource::SetTime(double seconds) {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  for (Voice& v : voices_) {
    if (!v.main) continue;
    // The small margin keeps the position inside the clip: seeking to 5 in a 2 second clip lands
    // on 1.999999.
    v.position = std::clamp(seconds, 0.0, std::max(0.0, v.length - 1e-6));
    if (system) system->device().SeekVoice(v.output, v.position);
  }
}

// A device voice is held while either paused_ is set or the rate is 0. The device is therefore
// told only when the rate crosses zero, and not while paused_ already holds the voices.
void AudioSource::SetTimeRate(float rate) {
  rate = std::max(0.f, rate);
  if (rate == timeRate_) return;
  bool wasFrozen = timeRate_ <= 0;
  timeRate_ = rate;
  bool frozen = rate <= 0;
  AudioSystem* system = world().GetSystem<AudioSystem>();
  if (system && frozen != wasFrozen && !paused_)
    for (const Voice& v : voices_) frozen ? system->device().PauseVoice(v.output) : system->device().ResumeVoice(v.output);
  for (Voice& v : voices_) Sync(v);
}

bool AudioSource::isPlaying() const { return !paused_ && !voices_.empty(); }

double AudioSource::time() const {
  for (const Voice& v : voices_)
    if (v.main) return v.position;
  return 0;
}

void AudioSource::Sync(Voice& v) {
  if (!v.output) return;
  AudioSystem* system = world().GetSystem<AudioSystem>();
  if (!system) return;
  float gain = mute ? 0.f : volume_ * v.volumeScale;
  // OpenAL needs a positive pitch, so a rate of 0 leaves the factor at 1; the freeze itself comes
  // from pausing the voice. Pitch 2 at time scale 0.5 plays at 1.
  float pitch = pitch_ * (timeRate_ > 0 ? timeRate_ : 1.f);
  system->device().SetVoice(v.output, gain, pitch, spatialBlend >= 0.5f, transform().position(), minDistance,
                            maxDistance);
}

void AudioSource::Advance(double seconds) {
  if (paused_ || voices_.empty()) return;
  AudioSystem* system = world().GetSystem<AudioSystem>();
  // `seconds` is already scaled engine time, so only the pitch is applied; multiplying by
  // timeRate_ too would count the time scale twice. Half a second at pitch 2 moves 1 second into
  // the clip.
  double step = std::max(0.0, seconds) * pitch_;
  std::erase_if(voices_, [&](Voice& v) {
    v.position += step;
    if (v.position >= v.length) {
      if (v.loop && v.length > 0) {
        // The overshoot is carried into the next round: 2.3 in a 2 second clip becomes 0.3, even
        // after a step longer than the clip.
        v.position = std::fmod(v.position, v.length);
      } else {
        // The device voice is freed here, since erasing the entry discards its only id.
        if (system) system->device().StopVoice(v.output);
        return true;
      }
    }
    return false;
  });
  for (Voice& v : voices_) Sync(v);
}

// Volume and pitch are registered through their setters, so values set by reflection are clamped
// as well. The cast picks the one-argument PlayOneShot from the two overloads.
void AudioSource::RegisterType() {
  Register<AudioSource>()
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("mute", &AudioSource::mute)
      .Field("ignoreTimeScale", &AudioSource::ignoreTimeScale)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot))
      .Method("SetVolume", &AudioSource::SetVolume)
      .Method("SetPitch", &AudioSource::SetPitch);
}

}  // namespace engine
