/*
 * Keeps one process-wide volume shared by all listeners, which AudioSystem applies as the listener
 * gain on each Advance. Enabling a listener registers it with its world's system.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

#include <algorithm>

namespace engine {
namespace {

float& GlobalVolume() {
  static float volume = 1.f;
  return volume;
}

}  // namespace

float AudioListener::volume() { return GlobalVolume(); }
void AudioListener::SetVolume(float volume) { GlobalVolume() = std::clamp(volume, 0.f, 1.f); }
void AudioListener::ResetState() { GlobalVolume() = 1.f; }

void AudioListener::OnEnable() { AudioSystem::For(world()).Add(*this); }

}  // namespace engine
