#pragma once
// Decoded sound: 32-bit float samples, interleaved when stereo. Loaded with libsndfile (WAV,
// OGG, FLAC) from `file` on first use, or made from samples in code.
#include "engine/core/asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
  VESK_TYPE(AudioClip, Asset)
  static void RegisterType();

  // Relative paths are under soundRoot() (the generated sounds of the build tree).
  std::string file;

  // Reads `path` now. Null (logged with the reason) when it cannot be decoded or is empty.
  [[nodiscard]] static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path);
  // [Limit: channels 1 or 2, sampleRate 8000..192000, samples a whole number of frames]
  [[nodiscard]] static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                              int channels, int sampleRate);

  // Loads `file` if not yet loaded; false (logged once) when it cannot be.
  [[nodiscard]] bool EnsureLoaded();
  [[nodiscard]] bool isLoaded() const { return !samples_.empty(); }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] double length() const;  // seconds at pitch 1; 0 until loaded
  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int frequency() const { return sampleRate_; }  // samples per second
  [[nodiscard]] std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  [[nodiscard]] const std::vector<float>& samples() const { return samples_; }

  static void SetSoundRoot(std::filesystem::path root);
  [[nodiscard]] static const std::filesystem::path& soundRoot();

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_ = 0;
  int sampleRate_ = 0;
  bool failed_ = false;
};

}  // namespace engine
