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

enum class Wave { Sine, Buzz, Saw };

// How a sound rises and falls within its layer. `decay` 0 holds it; otherwise the level falls
// by e every `decay` seconds. A tremolo dips the level by up to `tremoloDepth` (0..1) `tremoloRate`
// times a second.
struct Envelope {
  double decay = 0;
  double tremoloRate = 0;
  double tremoloDepth = 0;
};

// A buffer of `seconds` of silence.
[[nodiscard]] std::vector<float> Silence(double seconds);
// A wave from `start` lasting `duration`, its frequency gliding linearly from `f0` to `f1`, with
// short fades at both ends so it never clicks.
void AddOsc(std::vector<float>& out, double start, double duration, Wave wave, double f0, double f1, float amp,
            const Envelope& env);
// Noise through a one-pole low-pass at `cutoff`.
void AddNoise(std::vector<float>& out, double start, double duration, double cutoff, float amp, const Envelope& env,
              std::uint32_t seed);
// A plucked note (music box, jingles): a sine and its octave decaying over `decay` seconds.
void AddPluck(std::vector<float>& out, double start, double duration, double freq, double decay, float amp);
// Scales so the loudest sample is `peak`.
void Normalize(std::vector<float>& out, float peak);

}  // namespace soundgen
