/*
 * Turns sound files or caller-made samples into float PCM held by the clip. Decoding is lazy:
 * EnsureLoaded resolves `file` against a shared root folder, lets Decode fill the samples and
 * format, and remembers a failure. FromSamples skips that path, because a clip that already holds
 * samples counts as loaded.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

#include <sndfile.h>

namespace engine {
namespace {

// A function-local static is built on first use, so other static initialisers can read or replace
// the root safely in any order.
std::filesystem::path& Root() {
  static std::filesystem::path root(VESK_GENERATED_SOUNDS_DIR);
  return root;
}

// Decodes a whole file; false with `error` set when it cannot.
bool Decode(const std::filesystem::path& path, std::vector<float>& out, int& channels, int& rate, std::string& error) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    error = sf_strerror(nullptr);
    return false;
  }
  if (info.channels < 1 || info.channels > 2 || info.frames <= 0) {
    sf_close(f);
    error = info.frames <= 0 ? "no samples" : "only mono and stereo sounds are supported";
    return false;
  }
  out.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  sf_count_t got = sf_readf_float(f, out.data(), info.frames);
  sf_close(f);
  // A read may deliver fewer frames than the header promised. If 1000 stereo frames are announced
  // and 900 arrive, 2000 floats shrink to 1800, leaving no silent tail.
  out.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
  channels = info.channels;
  rate = info.samplerate;
  if (out.empty()) {
    error = "no samples";
    return false;
  }
  return true;
}

}  // namespace

void AudioClip::SetSoundRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& AudioClip::soundRoot() { return Root(); }

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  auto clip = std::make_unique<AudioClip>();
  clip->file = path.string();
  if (!clip->EnsureLoaded()) return nullptr;
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int sampleRate) {
  // The modulo test rejects a partial last frame, such as 5 samples for 2 channels.
  if (channels < 1 || channels > 2 || sampleRate < 8000 || sampleRate > 192000 || interleaved.empty() ||
      interleaved.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("AudioClip {}: {} samples, {} channels at {} Hz is not a sound", name, interleaved.size(), channels,
               sampleRate);
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->name_ = std::move(name);
  clip->samples_ = std::move(interleaved);
  clip->channels_ = channels;
  clip->sampleRate_ = sampleRate;
  return clip;
}

bool AudioClip::EnsureLoaded() {
  if (isLoaded()) return true;
  // A failed clip is not retried, which avoids decoding and logging again on each play.
  if (failed_) return false;
  if (file.empty()) {
    failed_ = true;
    Log::Error("AudioClip {}: no file and no samples", assetPath());
    return false;
  }
  std::filesystem::path path(file);
  if (path.is_relative()) path = Root() / path;
  std::string error;
  if (!Decode(path, samples_, channels_, sampleRate_, error)) {
    failed_ = true;
    samples_.clear();
    Log::Error("AudioClip {}: {}", path.string(), error);
    return false;
  }
  if (name_.empty()) name_ = path.stem().string();
  return true;
}

double AudioClip::length() const {
  if (sampleRate_ <= 0) return 0;
  // 96000 stereo floats are 48000 frames, which at 48000 Hz last 1 second.
  return static_cast<double>(frames()) / sampleRate_;
}

void AudioClip::RegisterType() {
  Register<AudioClip>().Field("file", &AudioClip::file);
}

}  // namespace engine
