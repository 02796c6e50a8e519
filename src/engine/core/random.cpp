/*
 * Draws all values from one Mersenne Twister, which starts from a fixed seed until Seed replaces
 * it. Integers go through Below and floats through Unit. Both advance the same sequence, so one
 * extra draw shifts all later results.
 */
#include "engine/core/random.h"

#include <random>
#include <utility>

namespace engine {
namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x5eed);
  return engine;
}

// Unbiased draw in [0, span) by rejection, independent of the standard library's distributions
// so that seeded runs repeat on every platform.
std::uint64_t Below(std::uint64_t span) {
  // For span 10 the limit is 18446744073709551610, a multiple of 10, so each remainder is equally
  // likely.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
  std::uint64_t x;
  do x = Engine()(); while (x >= limit);
  return x % span;
}

double Unit() { return static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740991.0); }  // [0, 1]

}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // Widened to 64 bits because hi - lo can overflow int; -2 to 3 gives span 6.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) { return static_cast<float>(a + (static_cast<double>(b) - a) * Unit()); }

float Random::value() { return static_cast<float>(Unit()); }

glm::vec3 Random::InsideUnitSphere() {
  // Retrying points from the enclosing cube keeps them evenly spread.
  for (;;) {
    const glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

}  // namespace engine
