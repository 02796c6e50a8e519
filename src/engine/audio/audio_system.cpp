/*
 * Drives one world's audio from a single Advance per frame: it places the listener, then updates
 * each enabled source's time rate and position. Sources and listeners add themselves when enabled,
 * and entries that died or were disabled are pruned at the start of each pass.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(AudioDevice::OpenDefault()) {}

// A null device is replaced by a silent one, so device_ is never null and device() can dereference
// it unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : AudioDevice::Silent()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::For(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  return world.AddSystem<AudioSystem>();
}

void AudioSystem::Add(AudioSource& source) {
  Ref<AudioSource> ref(source);
  // A duplicate entry would advance the source twice per frame and play its clip state at double
  // speed.
  if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioSystem::Add(AudioListener& l) {
  Ref<AudioListener> ref(l);
  if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end()) listeners_.push_back(ref);
}

AudioListener* AudioSystem::listener() const {
  for (const auto& l : listeners_)
    if (l && l->isActiveAndEnabled()) return l.get();
  return nullptr;
}

void AudioSystem::Advance(World& world) {
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l || !l->isActiveAndEnabled(); });
  if (AudioListener* l = listener()) {
    const Transform& t = l->transform();
    device_->SetListener(t.position(), t.forward(), t.up(), AudioListener::volume());
  } else {
    // Without a listener, sound is heard from the origin facing +Z, and the global volume still
    // applies.
    device_->SetListener(glm::vec3(0.f), {0, 0, 1}, {0, 1, 0}, AudioListener::volume());
  }
  const Clock& clock = world.clock();
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s || !s->isActiveAndEnabled(); });
  // Indexing stays valid if the list grows during the loop, where an iterator could dangle.
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i].get();
    if (!s || !s->isActiveAndEnabled()) continue;
    // An exception is reported against its own source, and the remaining sources still advance.
    try {
      s->SetTimeRate(s->ignoreTimeScale ? 1.f : clock.timeScale);
      s->Advance(s->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
    } catch (...) {
      World::ReportException(*s, "AudioSource");
    }
  }
}

}  // namespace engine
