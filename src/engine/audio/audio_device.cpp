/*
 * Wraps an OpenAL device and context, and hands out voices as plain source ids. StartVoice binds
 * the context, fetches or uploads the clip's buffer and starts a source, which the other voice
 * calls then adjust by id. Without a context the voice calls return early and StartVoice yields 0,
 * an id those calls ignore. A source that has finished still occupies its id until StopVoice or
 * the destructor deletes it.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }

// OpenAL is right-handed with -Z forward; the engine looks along +Z.
glm::vec3 ToAl(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// Shared by all devices in the process, so opening several worlds on a machine without sound warns
// once.
bool& WarnedNoDevice() {
  static bool warned = false;
  return warned;
}

}  // namespace

// The constructor is private, so make_unique cannot reach it and the object is created with new
// here.
std::unique_ptr<AudioDevice> AudioDevice::Silent() { return std::unique_ptr<AudioDevice>(new AudioDevice()); }

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  auto d = Silent();
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context) {
    // A device can open and still refuse a context; it is closed here because the returned silent
    // object does not own it.
    if (device) alcCloseDevice(device);
    if (!WarnedNoDevice()) {
      WarnedNoDevice() = true;
      Log::Warning("audio: no output device could be opened; sounds keep their state without output");
    }
    return d;
  }
  d->device_ = device;
  d->context_ = context;
  ALCint rate = 0;
  // The output picks its own mixing rate, so it is read back rather than requested.
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  d->sampleRate_ = rate;
  return d;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Error("audio: OpenAL has no loopback device (ALC_SOFT_loopback)");
    return nullptr;
  }
  // Extension functions are looked up at run time, since the OpenAL library need not export them
  // for linking.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device || !render) {
    Log::Error("audio: the loopback device did not open");
    return nullptr;
  }
  // The list is key and value pairs ended by 0. It must stay stereo float, because Render sizes
  // its buffer for two floats per frame.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    Log::Error("audio: the loopback device refuses stereo float at {} Hz", sampleRate);
    return nullptr;
  }
  auto d = Silent();
  d->device_ = device;
  d->context_ = context;
  d->loopback_ = true;
  d->sampleRate_ = sampleRate;
  // Kept as an untyped pointer so the header needs no OpenAL includes; Render casts it back to the
  // same function type.
  d->render_ = reinterpret_cast<void*>(render);
  return d;
}

// Teardown order matters: sources go before buffers, since OpenAL refuses to delete a buffer still
// attached to a source. The context is then released and destroyed before its device is closed.
AudioDevice::~AudioDevice() {
  if (!context_) return;
  Bind();
  for (unsigned v : voices_) {
    ALuint id = v;
    alSourceStop(id);
    alDeleteSources(1, &id);
  }
  for (auto& [key, buffer] : buffers_) {
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
}

// AL calls act on whichever context is current, so each method that makes them must bind first, or
// it would change another device's voices.
void AudioDevice::Bind() {
  // Several worlds (tests) may each hold a device; OpenAL has one current context.
  if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

std::vector<float> AudioDevice::Render(int frames) {
  if (!loopback_ || frames <= 0) return {};
  Bind();
  // Two floats per frame: 480 frames give 960 values, which at 48000 Hz is 10 ms of sound.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), out.data(), frames);
  return out;
}

// Returns the cached buffer for the clip's handle, or decodes and uploads it. The caller must have
// bound the context. The key holds both index and generation, so clips that share an index but
// differ in generation get separate buffers.
unsigned AudioDevice::BufferFor(AudioClip& clip) {
  auto key = std::make_pair(clip.handle().index, clip.handle().generation);
  if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;
  if (!clip.EnsureLoaded()) return 0;
  std::vector<ALshort> pcm(clip.samples().size());
  // Clamping first keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, 0.5 becomes
  // 16384 and -1 becomes -32767.
  std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(), [](float s) {
    return static_cast<ALshort>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Error("audio: OpenAL refused the samples of {}", clip.name());
    // Storing 0 remembers the refusal, so later plays find it in the map and return "no voice"
    // without another upload or log line.
    buffers_[key] = 0;
    return 0;
  }
  buffers_[key] = buffer;
  return buffer;
}

unsigned AudioDevice::StartVoice(AudioClip& clip, double offset, bool loop) {
  if (!context_) return 0;
  Bind();
  ALuint buffer = BufferFor(clip);
  if (!buffer) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, offset)));
  alSourcePlay(source);
  voices_.push_back(source);
  return source;
}

// An id missing from voices_ is ignored, so stopping the same voice twice in a row does not delete
// it twice.
void AudioDevice::StopVoice(unsigned voice) {
  if (!context_ || voice == 0) return;
  auto it = std::find(voices_.begin(), voices_.end(), voice);
  if (it == voices_.end()) return;
  voices_.erase(it);
  Bind();
  ALuint id = voice;
  alSourceStop(id);
  alDeleteSources(1, &id);
}

void AudioDevice::PauseVoice(unsigned voice) {
  if (!context_ || voice == 0) return;
  Bind();
  alSourcePause(voice);
}

void AudioDevice::SeekVoice(unsigned voice, double seconds) {
  if (!context_ || voice == 0) return;
  Bind();
  alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

void AudioDevice::ResumeVoice(unsigned voice) {
  if (!context_ || voice == 0) return;
  Bind();
  // Playing a paused source continues from where it stopped, but playing one that is already
  // running rewinds it, so call this only for a paused voice.
  alSourcePlay(voice);
}

void AudioDevice::SetVoice(unsigned voice, float gain, float pitch, bool spatial, glm::vec3 position,
                           float minDistance, float maxDistance) {
  if (!context_ || voice == 0) return;
  Bind();
  alSourcef(voice, AL_GAIN, std::max(0.f, gain));
  alSourcef(voice, AL_PITCH, std::max(0.01f, pitch));
  // A non-spatial voice is placed at zero relative to the listener, so it follows the listener
  // without position updates.
  alSourcei(voice, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  glm::vec3 p = spatial ? ToAl(position) : glm::vec3(0.f);
  alSource3f(voice, AL_POSITION, p.x, p.y, p.z);
  alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.01f, minDistance));
  // The maximum is kept from falling below the minimum: with 5 and 2 passed in, both distances
  // become 5.
  alSourcef(voice, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
}

bool AudioDevice::VoicePlaying(unsigned voice) {
  if (!context_ || voice == 0) return false;
  Bind();
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // A paused voice reports false here, just like one that has finished.
  return state == AL_PLAYING;
}

void AudioDevice::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up, float gain) {
  if (!context_) return;
  Bind();
  glm::vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
  // OpenAL expects forward and up as six consecutive floats. Engine forward (0, 0, 1) arrives as
  // (0, 0, -1).
  const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::max(0.f, gain));
}

void AudioDevice::PauseOutput() {
  // A loopback device advances only when Render is called, so it has no running output to pause.
  if (!device_ || loopback_) return;
  auto* dev = static_cast<ALCdevice*>(device_);
  if (!alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) return;
  if (auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(dev, "alcDevicePauseSOFT"))) {
    pause(dev);
    outputPaused_ = true;
  }
}

void AudioDevice::ResumeOutput() {
  if (!device_ || loopback_) return;
  auto* dev = static_cast<ALCdevice*>(device_);
  if (!alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) return;
  if (auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(dev, "alcDeviceResumeSOFT"))) {
    resume(dev);
    outputPaused_ = false;
  }
}

}  // namespace engine
