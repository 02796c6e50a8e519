#pragma once
// A sound as the manifest describes it: layers of tones, noise and plucked notes mixed into a
// buffer of exactly the sound's length, then normalised. Reading checks every key, so a typo in
// the manifest is an error naming its line rather than a silent default.
#include "synth.h"

#include <optional>
#include <string>
#include <vector>
#include <yaml-cpp/yaml.h>

namespace soundgen {

struct Layer {
  enum class Kind { Tone, Noise, Notes } kind = Kind::Tone;
  Wave wave = Wave::Sine;
  double f0 = 440, f1 = 440;  // Hz: a tone's glide (equal for a steady tone); a noise's cutoff in f0
  std::vector<double> notes;  // semitones from A4, for Notes
  double step = 0;            // seconds between notes; 0 spreads them over the layer
  double start = 0;           // seconds from the sound's start
  std::optional<double> duration;  // seconds; the rest of the sound when absent
  float amp = 0.5f;
  Envelope env;               // for Notes, env.decay is each note's decay
  int repeat = 1;             // the layer sounds this many times...
  double every = 0;           // ...this many seconds apart
  std::uint32_t seed = 1;
};

struct Recipe {
  std::string name;
  std::string file;
  double length = 0;  // seconds, exact
  float peak = 0.9f;  // the loudest sample after normalising
  std::vector<Layer> layers;
};

// One manifest entry; nullopt with one message per fault ("line:column: reason") when it is
// malformed. Lines and columns count from 1.
[[nodiscard]] std::optional<Recipe> ReadRecipe(const YAML::Node& sound, std::vector<std::string>& errors);
// Exactly `recipe.length` seconds at kSampleRate.
[[nodiscard]] std::vector<float> Render(const Recipe& recipe);

}  // namespace soundgen
