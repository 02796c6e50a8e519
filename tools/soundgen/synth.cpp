#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFade = 0.005;  // seconds

std::size_t Index(double t) { return static_cast<std::size_t>(std::llround(t * kSampleRate)); }

float Fade(double t, double duration) {
  double f = std::min({1.0, t / kFade, (duration - t) / kFade});
  return static_cast<float>(std::max(0.0, f));
}

template <typename F>
void Add(std::vector<float>& out, double start, double duration, F sample) {
  std::size_t from = Index(start);
  std::size_t to = std::min(out.size(), Index(start + duration));
  for (std::size_t i = from; i < to; ++i) {
    double t = static_cast<double>(i - from) / kSampleRate;
    out[i] += Fade(t, duration) * sample(t);
  }
}

}  // namespace

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

std::vector<float> Silence(double seconds) { return std::vector<float>(Index(seconds), 0.f); }

void AddTone(std::vector<float>& out, double start, double duration, double freq, float amp) {
  Add(out, start, duration, [&](double t) { return amp * static_cast<float>(std::sin(kTwoPi * freq * t)); });
}

void AddGlide(std::vector<float>& out, double start, double duration, double f0, double f1, float amp) {
  // Phase is the integral of the gliding frequency.
  double k = (f1 - f0) / duration;
  Add(out, start, duration,
      [&](double t) { return amp * static_cast<float>(std::sin(kTwoPi * (f0 * t + 0.5 * k * t * t))); });
}

void AddBuzz(std::vector<float>& out, double start, double duration, double freq, float amp) {
  Add(out, start, duration, [&](double t) {
    double s = 0;
    for (int h = 1; h <= 9; h += 2) s += std::sin(kTwoPi * freq * h * t) / h;
    return amp * static_cast<float>(s);
  });
}

void AddNoiseBurst(std::vector<float>& out, double start, double duration, double cutoff, double decay, float amp,
                   std::uint32_t seed) {
  Noise noise(seed);
  double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
  double y = 0;
  Add(out, start, duration, [&](double t) {
    y += a * (noise.Next() - y);
    return amp * static_cast<float>(y * std::exp(-t / decay));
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
  if (m <= 0) return;
  for (float& s : out) s *= peak / m;
}

}  // namespace soundgen
