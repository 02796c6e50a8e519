/*
 * Registers the core types first, then clips and sources with their fields, and the listener
 * without fields of its own.
 */
#include "engine/audio/register_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"

namespace engine {

void RegisterAudioTypes() {
  RegisterCoreTypes();
  AudioClip::RegisterType();
  AudioSource::RegisterType();
  Register<AudioListener>();
}

}  // namespace engine
