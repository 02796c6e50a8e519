#include "engine/audio/register_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"

namespace engine {

void RegisterAudioTypes() {
  RegisterCoreTypes();
  Register<AudioClip>().Field("file", &AudioClip::file);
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
  Register<AudioListener>();
}

}  // namespace engine
