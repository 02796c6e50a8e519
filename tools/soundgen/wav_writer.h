#pragma once
// Writes 16-bit PCM mono WAV files.
#include <filesystem>
#include <vector>

namespace soundgen {

// Samples in [-1, 1] (clipped). False when the file cannot be written.
[[nodiscard]] bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
