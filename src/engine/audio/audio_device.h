#pragma once
// The OpenAL Soft output of one world: a real (or null) device, an in-memory loopback device
// for tests, or none at all, in which case every call is a no-op and sources keep their state
// by themselves. Voices are OpenAL sources; clips are uploaded once per device.
#include "engine/core/object.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  // The default output (OpenAL Soft's null output when ALSOFT_DRIVERS=null). When none opens,
  // the result has no output; that is logged once per run.
  [[nodiscard]] static std::unique_ptr<AudioDevice> OpenDefault();
  // Renders into memory on request (ALC_SOFT_loopback): stereo float at `sampleRate` Hz.
  // Null (logged) when the extension is missing.
  [[nodiscard]] static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate);
  // No output at all: state only.
  [[nodiscard]] static std::unique_ptr<AudioDevice> Silent();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  [[nodiscard]] bool hasOutput() const { return context_ != nullptr; }
  [[nodiscard]] bool isLoopback() const { return loopback_; }
  [[nodiscard]] int sampleRate() const { return sampleRate_; }

  // Loopback only: mixes the next `frames` frames, interleaved left/right. Empty otherwise.
  [[nodiscard]] std::vector<float> Render(int frames);

  // A voice plays one clip from `offset` seconds; 0 is "no voice" (no output, or no clip data).
  [[nodiscard]] unsigned StartVoice(AudioClip& clip, double offset, bool loop);
  void StopVoice(unsigned voice);  // also frees it
  void PauseVoice(unsigned voice);
  void SeekVoice(unsigned voice, double seconds);
  void ResumeVoice(unsigned voice);
  // gain [0, 1+], pitch [> 0]; a non-spatial voice plays at the listener.
  void SetVoice(unsigned voice, float gain, float pitch, bool spatial, glm::vec3 position, float minDistance,
                float maxDistance);
  // True while OpenAL still mixes the voice.
  [[nodiscard]] bool VoicePlaying(unsigned voice);
  // Engine axes (+Z forward) are turned into OpenAL's (-Z forward) here.
  // Stops and restarts the whole output (the game went to the background); voices keep their
  // places. Nothing happens without output or without the device-pause extension.
  void PauseOutput();
  void ResumeOutput();
  // Between a PauseOutput that stopped the output and the ResumeOutput after it.
  [[nodiscard]] bool outputPaused() const { return outputPaused_; }

  void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up, float gain);

 private:
  AudioDevice() = default;
  void Bind();
  bool outputPaused_ = false;
  unsigned BufferFor(AudioClip& clip);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  int sampleRate_ = 0;
  void* render_ = nullptr;  // alcRenderSamplesSOFT
  std::map<std::pair<std::uint32_t, std::uint32_t>, unsigned> buffers_;  // clip handle -> AL buffer
  std::vector<unsigned> voices_;
};

}  // namespace engine
