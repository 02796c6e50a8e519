/*
 * Generates waves, noise and plucked notes and sums them into a shared sample buffer. Each public
 * adder supplies a formula for the value at time t; the Add template converts seconds to sample
 * positions, fades the ends and adds to what is there. None of them grows the buffer, so Silence
 * must size it first, and Normalize belongs after the last one.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFade = 0.005;  // seconds

// Rounds, so a product just under a whole number does not lose a sample. t must not be negative,
// as the result is unsigned.
std::size_t Index(double t) { return static_cast<std::size_t>(std::llround(t * kSampleRate)); }

// Parts shorter than 10 ms never reach full level: one of 6 ms peaks at 0.6.
float Fade(double t, double duration) {
  double f = std::min({1.0, t / kFade, (duration - t) / kFade});
  return static_cast<float>(std::max(0.0, f));
}

double Level(const Envelope& env, double t) {
  double level = env.decay > 0 ? std::exp(-t / env.decay) : 1.0;
  if (env.tremoloRate > 0)
    level *= 1.0 - env.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * env.tremoloRate * t));
  return level;
}

// Calls `sample` once per position, in rising order, which the running filter in AddNoise relies
// on.
template <typename F>
void Add(std::vector<float>& out, double start, double duration, F sample) {
  std::size_t from = Index(start);
  std::size_t to = std::min(out.size(), Index(start + duration));
  for (std::size_t i = from; i < to; ++i) {
    double t = static_cast<double>(i - from) / kSampleRate;
    out[i] += Fade(t, duration) * sample(t);
  }
}

double Shape(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Buzz: {  // odd harmonics: a softened square
      double s = 0;
      for (int h = 1; h <= 9; h += 2) s += std::sin(kTwoPi * phase * h) / h;
      return s;
    }
    case Wave::Saw: {  // all harmonics, falling: a softened saw (a creak, a rasp)
      double s = 0;
      for (int h = 1; h <= 8; ++h) s += std::sin(kTwoPi * phase * h) / h;
      return 0.6 * s;
    }
  }
  return 0;
}

}  // namespace

// A zero state would stay zero for ever, which is why the constructor swaps seed 0 for 1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

std::vector<float> Silence(double seconds) { return std::vector<float>(Index(seconds), 0.f); }

void AddOsc(std::vector<float>& out, double start, double duration, Wave wave, double f0, double f1, float amp,
            const Envelope& env) {
  // Phase is the integral of the gliding frequency.
  double k = duration > 0 ? (f1 - f0) / duration : 0;
  Add(out, start, duration, [&](double t) {
    return amp * static_cast<float>(Level(env, t) * Shape(wave, f0 * t + 0.5 * k * t * t));
  });
}

void AddNoise(std::vector<float>& out, double start, double duration, double cutoff, float amp, const Envelope& env,
              std::uint32_t seed) {
  Noise noise(seed);
  // A 1000 Hz cutoff gives about 0.133; a higher one brings it nearer 1, so y follows the noise
  // more closely.
  double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
  double y = 0;
  Add(out, start, duration, [&](double t) {
    y += a * (noise.Next() - y);
    return amp * static_cast<float>(y * Level(env, t));
  });
}

void AddPluck(std::vector<float>& out, double start, double duration, double freq, double decay, float amp) {
  Add(out, start, duration, [&](double t) {
    double s = std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * 2 * freq * t);
    return amp * static_cast<float>(s * std::exp(-t / decay));
  });
}

void Normalize(std::vector<float>& out, float peak) {
  float m = 0;
  for (float s : out) m = std::max(m, std::abs(s));
  // Silence has no peak to scale by, and m is the divisor below.
  if (m <= 0) return;
  for (float& s : out) s *= peak / m;
}

}  // namespace soundgen
