/*
 * Turns one manifest entry into a Recipe, and a Recipe into samples. Reading goes through a
 * Reader, which appends faults to the caller's list and carries on; ReadRecipe looks at the end
 * whether anything was added and, if so, returns nothing. Rendering does no checks of its own and
 * works with the ranges enforced while reading. It mixes the layers into one buffer of the sound's
 * full length and scales the sum last.
 */
#include "recipe.h"

#include <cmath>
#include <set>

namespace soundgen {
namespace {

class Reader {
 public:
  explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

  void Fail(const YAML::Node& at, const std::string& why) {
    const YAML::Mark m = at.Mark();
    errors_.push_back(std::to_string(m.line + 1) + ":" + std::to_string(m.column + 1) + ": " + why);
  }
  // Compares with the count at construction, so messages that were already in the list do not
  // count against this sound.
  [[nodiscard]] bool failed() const { return errors_.size() != before_; }

  // Only the keys a map may hold.
  void Keys(const YAML::Node& map, const std::set<std::string>& allowed) {
    for (const auto& kv : map) {
      const auto key = kv.first.as<std::string>();
      if (!allowed.contains(key)) Fail(kv.first, "unknown key '" + key + "'");
    }
  }

  // False means absent (no message) or not convertible (one message); either way `out` keeps the
  // default it came with. Range tests joined to this with && therefore see only a value that was
  // really read.
  template <typename T>
  bool Get(const YAML::Node& map, const char* key, T& out) {
    const YAML::Node v = map[key];
    if (!v) return false;
    try {
      out = v.as<T>();
      return true;
    } catch (const YAML::Exception&) {
      Fail(v, std::string("'") + key + "' has the wrong kind of value");
      return false;
    }
  }

  void NonNegative(const YAML::Node& map, const char* key, double& out) {
    // Written as !(out >= 0) rather than out < 0 so that NaN is refused too.
    if (Get(map, key, out) && !(out >= 0)) Fail(map[key], std::string("'") + key + "' must not be negative");
  }

 private:
  std::vector<std::string>& errors_;
  // Must stay below errors_: members initialise in declaration order, and this one reads the
  // list's size.
  std::size_t before_ = errors_.size();
};

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and 3 about 523.3.
double NoteHz(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// `freq: 440`, `freq: [from, to]`, or the same as semitones from A4 under `note`.
void ReadPitch(Reader& r, const YAML::Node& layer, Layer& out) {
  const bool hasFreq = bool(layer["freq"]);
  const bool hasNote = bool(layer["note"]);
  if (hasFreq == hasNote) {
    r.Fail(layer, "a tone needs exactly one of 'freq' (Hz) or 'note' (semitones from A4)");
    return;
  }
  const YAML::Node v = layer[hasFreq ? "freq" : "note"];
  std::vector<double> pair;
  if (v.IsSequence()) {
    if (!r.Get(layer, hasFreq ? "freq" : "note", pair) || pair.size() != 2) {
      r.Fail(v, "a glide is written [from, to]");
      return;
    }
  } else {
    double one = 0;
    if (!r.Get(layer, hasFreq ? "freq" : "note", one)) return;
    // A steady pitch is a glide with equal ends, so rendering needs no second path.
    pair = {one, one};
  }
  out.f0 = hasFreq ? pair[0] : NoteHz(pair[0]);
  out.f1 = hasFreq ? pair[1] : NoteHz(pair[1]);
  if (!(out.f0 > 0 && out.f1 > 0)) r.Fail(v, "frequencies must be above 0 Hz");
}

std::optional<Layer> ReadLayer(Reader& r, const YAML::Node& node) {
  if (!node.IsMap()) {
    r.Fail(node, "a layer is a map such as {tone: sine, freq: 440}");
    return std::nullopt;
  }
  Layer l;
  const int kinds = int(bool(node["tone"])) + int(bool(node["noise"])) + int(bool(node["notes"]));
  if (kinds != 1) {
    r.Fail(node, "a layer is exactly one of 'tone: sine|buzz|saw', 'noise: CUTOFF_HZ' or 'notes: [...]'");
    return std::nullopt;
  }
  // Unknown keys first: a misspelt key is the likeliest reason for anything else that follows.
  std::set<std::string> keys{"start", "duration", "amp", "decay", "tremolo", "repeat", "every"};
  // The allowed keys depend on the kind, so 'freq' on a noise layer is reported as unknown.
  if (node["tone"]) keys.insert({"tone", "freq", "note"});
  else if (node["noise"]) keys.insert({"noise", "seed"});
  else keys.insert({"notes", "step"});
  r.Keys(node, keys);
  if (node["tone"]) {
    l.kind = Layer::Kind::Tone;
    std::string wave;
    if (r.Get(node, "tone", wave)) {
      if (wave == "sine") l.wave = Wave::Sine;
      else if (wave == "buzz") l.wave = Wave::Buzz;
      else if (wave == "saw") l.wave = Wave::Saw;
      else r.Fail(node["tone"], "unknown wave '" + wave + "' (sine, buzz or saw)");
    }
    ReadPitch(r, node, l);
  } else if (node["noise"]) {
    l.kind = Layer::Kind::Noise;
    if (r.Get(node, "noise", l.f0) && !(l.f0 > 0)) r.Fail(node["noise"], "the noise's cutoff must be above 0 Hz");
    r.Get(node, "seed", l.seed);
  } else {
    l.kind = Layer::Kind::Notes;
    if (r.Get(node, "notes", l.notes) && l.notes.empty()) r.Fail(node["notes"], "'notes' lists at least one note");
    r.NonNegative(node, "step", l.step);
    // Set before 'decay' is read below, so a layer that gives its own replaces this default.
    l.env.decay = 0.3;
  }
  r.NonNegative(node, "start", l.start);
  // Stays empty when absent, because the sound's length is known only to RenderLayer's caller.
  if (node["duration"]) {
    double d = 0;
    r.NonNegative(node, "duration", d);
    l.duration = d;
  }
  r.Get(node, "amp", l.amp);
  r.NonNegative(node, "decay", l.env.decay);
  if (node["tremolo"]) {
    std::vector<double> t;
    if (!r.Get(node, "tremolo", t) || t.size() != 2 || t[0] < 0 || t[1] < 0 || t[1] > 1)
      r.Fail(node["tremolo"], "a tremolo is written [rate Hz, depth 0..1]");
    else
      l.env.tremoloRate = t[0], l.env.tremoloDepth = t[1];
  }
  if (r.Get(node, "repeat", l.repeat) && l.repeat < 1) r.Fail(node["repeat"], "'repeat' is at least 1");
  r.NonNegative(node, "every", l.every);
  if (l.repeat > 1 && !(l.every > 0)) r.Fail(node, "a repeated layer says how far apart: 'every: SECONDS'");
  return l;
}

void RenderLayer(const Layer& l, double length, std::vector<float>& out) {
  for (int n = 0; n < l.repeat; ++n) {
    const double start = l.start + n * l.every;
    // Measured from the layer's first start, not from each repeat's: in a 2 s sound with start 0.5
    // and every 0.5, the second repeat begins at 1.0, still lasts 1.5 and is cut at the buffer's
    // end.
    const double duration = l.duration.value_or(length - l.start);
    switch (l.kind) {
      case Layer::Kind::Tone:
        AddOsc(out, start, duration, l.wave, l.f0, l.f1, l.amp, l.env);
        break;
      case Layer::Kind::Noise:
        // The seed moves on by one per repeat: seed 1 repeated three times uses 1, 2 and 3, so the
        // bursts are not copies.
        AddNoise(out, start, duration, l.f0, l.amp, l.env, l.seed + static_cast<std::uint32_t>(n));
        break;
      case Layer::Kind::Notes: {
        // Without a step, five notes over 2 s come 0.4 s apart and each lasts 0.72 s, ringing into
        // the next. A given step sets the spacing whatever the duration.
        const double step = l.step > 0 ? l.step : duration / static_cast<double>(l.notes.size());
        for (std::size_t i = 0; i < l.notes.size(); ++i)
          AddPluck(out, start + static_cast<double>(i) * step, step * 1.8, NoteHz(l.notes[i]), l.env.decay, l.amp);
        break;
      }
    }
  }
}

}  // namespace

std::optional<Recipe> ReadRecipe(const YAML::Node& sound, std::vector<std::string>& errors) {
  Reader r(errors);
  if (!sound.IsMap()) {
    r.Fail(sound, "a sound is a map with name, file, length and layers");
    return std::nullopt;
  }
  Recipe recipe;
  r.Keys(sound, {"name", "file", "length", "peak", "layers"});
  // Absence is reported here because Get stays silent about it.
  for (const char* key : {"name", "file", "length", "layers"})
    if (!sound[key]) r.Fail(sound, std::string("missing '") + key + "'");
  r.Get(sound, "name", recipe.name);
  r.Get(sound, "file", recipe.file);
  // The upper limit bounds the buffer Render allocates: 600 s is 26,460,000 floats.
  if (r.Get(sound, "length", recipe.length) && !(recipe.length > 0 && recipe.length <= 600))
    r.Fail(sound["length"], "'length' is in seconds, above 0 and at most 600");
  if (r.Get(sound, "peak", recipe.peak) && !(recipe.peak > 0 && recipe.peak <= 1))
    r.Fail(sound["peak"], "'peak' lies in (0, 1]");
  if (recipe.file.find('/') != std::string::npos || recipe.file.find('\\') != std::string::npos ||
      recipe.file.starts_with('.'))
    r.Fail(sound["file"], "'file' is a plain file name inside the sound folder");
  if (const YAML::Node layers = sound["layers"]) {
    if (!layers.IsSequence() || layers.size() == 0) r.Fail(layers, "'layers' lists at least one layer");
    else
      for (const YAML::Node& node : layers)
        if (auto l = ReadLayer(r, node)) recipe.layers.push_back(*l);
  }
  // Tested only now, so that one run lists the faults of all the layers.
  if (r.failed()) return std::nullopt;
  return recipe;
}

// Layers add up and may pass 1 on the way, so scaling comes last. Their amps set only the balance
// between them: a sum peaking at 0.6 with `peak` 0.9 is multiplied by 1.5.
std::vector<float> Render(const Recipe& recipe) {
  std::vector<float> out = Silence(recipe.length);
  for (const Layer& l : recipe.layers) RenderLayer(l, recipe.length, out);
  Normalize(out, recipe.peak);
  return out;
}

}  // namespace soundgen
