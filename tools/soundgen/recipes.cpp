/*
 * Maps sound names to small functions that mix a sound into a buffer. Make looks the name up,
 * creates silence of the wanted length, lets the function add its parts and scales the result, so
 * amplitudes in the table matter only relative to each other within one sound. Some entries
 * stretch with the length they are given, while tunes with a fixed step ignore it.
 */
#include "recipes.h"

#include "synth.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace soundgen {
namespace {

using Out = std::vector<float>;

// Equal temperament: Note(3) is about 523.3 Hz and Note(10) about 784.0.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Touch-tone pairs for 0-9.
constexpr std::array<std::array<double, 2>, 10> kDtmf{{{941, 1336}, {697, 1209}, {697, 1336}, {697, 1477},
                                                      {770, 1209}, {770, 1336}, {770, 1477}, {852, 1209},
                                                      {852, 1336}, {852, 1477}}};

// Each note lasts 1.8 steps, so it rings on under the next one; whatever runs past the end of the
// buffer is dropped by AddPluck.
void Melody(Out& out, const std::vector<int>& notes, double step, double decay, float amp) {
  for (std::size_t i = 0; i < notes.size(); ++i)
    AddPluck(out, static_cast<double>(i) * step, step * 1.8, Note(notes[i]), decay, amp);
}

void Footstep(Out& out, double len, std::uint32_t seed) {
  AddNoiseBurst(out, 0, len, 400, 0.05, 0.9f, seed);
  AddTone(out, 0, len * 0.5, 70, 0.4f);
}

// Built once, on the first call. Make calls this twice and compares the iterators, which is valid
// only because both calls return the same map.
const std::map<std::string, std::function<void(Out&, double)>>& Recipes() {
  static const std::map<std::string, std::function<void(Out&, double)>> recipes = [] {
    std::map<std::string, std::function<void(Out&, double)>> r;
    // d is captured by value because the functions run after the loop has ended; digit 5 picks the
    // pair 770 and 1336.
    for (int d = 0; d < 10; ++d)
      r["dial_" + std::to_string(d)] = [d](Out& o, double len) {
        AddTone(o, 0, len, kDtmf[static_cast<std::size_t>(d)][0], 0.4f);
        AddTone(o, 0, len, kDtmf[static_cast<std::size_t>(d)][1], 0.4f);
      };
    // A pure 1 kHz tone: also what the audio tests measure.
    r["key_beep"] = [](Out& o, double len) { AddTone(o, 0, len, 1000, 0.8f); };
    r["denied"] = [](Out& o, double len) { AddBuzz(o, 0, len, 150, 0.5f); };
    // Fixed timing: the fifth note starts at 0.8 s and ends at 1.16 s, so a shorter buffer cuts
    // it.
    r["jingle_win"] = [](Out& o, double) { Melody(o, {3, 7, 10, 15, 19}, 0.2, 0.25, 0.6f); };
    r["jingle_lose"] = [](Out& o, double) { Melody(o, {10, 9, 8, 7}, 0.35, 0.4, 0.6f); };
    r["scream"] = [](Out& o, double len) {
      AddGlide(o, 0, len, 700, 1500, 0.5f);
      AddGlide(o, 0, len, 1050, 2250, 0.25f);
      AddNoiseBurst(o, 0, len, 3000, len, 0.5f, 7);
    };
    r["warning"] = [](Out& o, double len) {
      // 0.25 is exact in binary, so t * 4 is a whole number and the pitch alternates 880, 660,
      // 880. The 1e-9 margin keeps a length a hair over a multiple of 0.25 from gaining an extra
      // step.
      for (double t = 0; t < len - 1e-9; t += 0.25) AddBuzz(o, t, 0.25, (static_cast<int>(t * 4) % 2) ? 660 : 880, 0.4f);
    };
    // The four differ only in their seed, 101 to 104.
    for (int i = 1; i <= 4; ++i)
      r["footstep_" + std::to_string(i)] = [i](Out& o, double len) { Footstep(o, len, 100u + static_cast<std::uint32_t>(i)); };
    // A music-box tune filling 4.7 s at pitch 1.
    r["doll_song"] = [](Out& o, double len) {
      const std::vector<int> tune{3, 10, 8, 7, 5, 7, 8, 3, 5, 7, 3, 2, 3, 10, 8, 15};
      // At 4.7 s the 16 notes come 0.29375 s apart.
      double step = len / static_cast<double>(tune.size());
      Melody(o, tune, step, 0.35, 0.5f);
    };
    r["search"] = [](Out& o, double len) { AddGlide(o, 0, len, 300, 900, 0.6f); };
    r["fire1"] = [](Out& o, double len) { AddNoiseBurst(o, 0, len, 2500, 0.08, 1.f, 11); };
    r["fire2"] = [](Out& o, double len) { AddNoiseBurst(o, 0, len, 1800, 0.12, 1.f, 12); };
    r["hit1"] = [](Out& o, double len) {
      AddNoiseBurst(o, 0, len, 600, 0.06, 0.8f, 21);
      AddGlide(o, 0, len, 180, 60, 0.5f);
    };
    r["hit2"] = [](Out& o, double len) {
      AddNoiseBurst(o, 0, len, 800, 0.08, 0.8f, 22);
      AddGlide(o, 0, len, 220, 70, 0.5f);
    };
    r["win"] = [](Out& o, double) { Melody(o, {3, 7, 10, 15, 10, 15}, 0.22, 0.3, 0.6f); };
    r["start"] = [](Out& o, double len) {
      AddTone(o, 0, len / 2, Note(3), 0.5f);
      AddTone(o, len / 2, len / 2, Note(10), 0.5f);
    };
    r["click"] = [](Out& o, double len) { AddNoiseBurst(o, 0, len, 5000, 0.01, 1.f, 31); };
    // A slow, dark drone for the house.
    r["ambient"] = [](Out& o, double len) {
      for (double f : {55.0, 82.4, 110.5}) AddTone(o, 0, len, f, 0.25f);
      AddNoiseBurst(o, 0, len, 200, len * 4, 0.15f, 41);
    };
    return r;
  }();
  return recipes;
}

}  // namespace

std::optional<Out> Make(const std::string& name, double seconds) {
  auto it = Recipes().find(name);
  if (it == Recipes().end()) return std::nullopt;
  Out out = Silence(seconds);
  it->second(out, seconds);
  Normalize(out, 0.9f);
  return out;
}

}  // namespace soundgen
