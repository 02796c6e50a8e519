#pragma once
// Small building blocks for generated sounds. Time in seconds, frequency in Hz, amplitude in
// [-1, 1]. Every random source is seeded, so the output is the same on every build.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();  // uniform in [-1, 1]

 private:
  std::uint32_t state_;
};

// A buffer of `seconds` of silence.
[[nodiscard]] std::vector<float> Silence(double seconds);
// Adds a sine of `freq` from `start` lasting `duration` at `amp`, with short fades so it never clicks.
void AddTone(std::vector<float>& out, double start, double duration, double freq, float amp);
// A sine whose frequency glides from `f0` to `f1`.
void AddGlide(std::vector<float>& out, double start, double duration, double f0, double f1, float amp);
// A square-ish buzz (odd harmonics).
void AddBuzz(std::vector<float>& out, double start, double duration, double freq, float amp);
// Noise through a one-pole low-pass at `cutoff`, decaying exponentially with `decay` seconds.
void AddNoiseBurst(std::vector<float>& out, double start, double duration, double cutoff, double decay, float amp,
                   std::uint32_t seed);
// A plucked note (music box, jingles): a sine and its octave decaying over `decay` seconds.
void AddPluck(std::vector<float>& out, double start, double duration, double freq, double decay, float amp);
// Scales so the loudest sample is `peak`.
void Normalize(std::vector<float>& out, float peak);

}  // namespace soundgen
