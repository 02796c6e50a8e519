// The sound recipes of the manifest: what each kind of layer puts into the buffer, the faults a
// person editing the manifest is told about, and the shipped manifest itself.
#include "recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace soundgen {
namespace {

Recipe Read(const std::string& yaml) {
  std::vector<std::string> errors;
  auto r = ReadRecipe(YAML::Load(yaml), errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return r.value_or(Recipe{});
}

std::string Sound(const std::string& layers, double length = 1.0) {
  return "{name: s, file: s.wav, length: " + std::to_string(length) + ", layers: [" + layers + "]}";
}

// Root mean square over [from, to) seconds.
double Rms(const std::vector<float>& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  double sum = 0;
  for (std::size_t i = a; i < b && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(std::max<std::size_t>(1, b - a)));
}

// Upward zero crossings per second over [from, to): the frequency of a plain tone.
double Hz(const std::vector<float>& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  int ups = 0;
  for (std::size_t i = a + 1; i < b; ++i) ups += s[i - 1] < 0 && s[i] >= 0;
  return ups / (to - from);
}

TEST(SoundRecipe, LayersShapeTheSound) {
  // A steady tone, in Hz or as a note.
  EXPECT_NEAR(Hz(Render(Read(Sound("{tone: sine, freq: 1000}"))), 0, 1), 1000, 2);
  EXPECT_NEAR(Hz(Render(Read(Sound("{tone: sine, note: 12}"))), 0, 1), 880, 2);
  // A glide starts low and ends high.
  auto glide = Render(Read(Sound("{tone: sine, freq: [300, 900]}")));
  EXPECT_NEAR(Hz(glide, 0, 0.1), 330, 15);
  EXPECT_NEAR(Hz(glide, 0.9, 1.0), 870, 15);
  // The buzz and the saw keep their fundamental.
  EXPECT_NEAR(Hz(Render(Read(Sound("{tone: buzz, freq: 150}"))), 0, 1), 150, 2);
  // Start and duration place a layer; nothing sounds outside it.
  auto placed = Render(Read(Sound("{tone: sine, freq: 500, start: 0.4, duration: 0.2}")));
  EXPECT_EQ(Rms(placed, 0, 0.39), 0);
  EXPECT_GT(Rms(placed, 0.41, 0.59), 0.3);
  EXPECT_EQ(Rms(placed, 0.61, 1.0), 0);
  // Repeats sound at their spacing and are silent between.
  auto repeated = Render(Read(Sound("{tone: sine, freq: 500, duration: 0.1, repeat: 3, every: 0.3}")));
  for (double t : {0.0, 0.3, 0.6}) {
    EXPECT_GT(Rms(repeated, t + 0.01, t + 0.09), 0.3) << t;
    EXPECT_EQ(Rms(repeated, t + 0.11, t + 0.29), 0) << t;
  }
  EXPECT_EQ(Rms(repeated, 0.71, 1.0), 0) << "no fourth";
  // A decay falls away; a tremolo wavers.
  auto decaying = Render(Read(Sound("{tone: sine, freq: 500, decay: 0.1}")));
  EXPECT_LT(Rms(decaying, 0.5, 0.6), Rms(decaying, 0, 0.1) / 50);
  auto wavering = Render(Read(Sound("{tone: sine, freq: 500, tremolo: [2, 0.9]}")));
  EXPECT_LT(Rms(wavering, 0.1, 0.15), Rms(wavering, 0.35, 0.4) / 3) << "dips at the top of the tremolo's sine";
  // Plucked notes start one step apart.
  auto notes = Render(Read(Sound("{notes: [0, 12], step: 0.5, decay: 0.05}")));
  EXPECT_GT(Rms(notes, 0, 0.05), 0.1);
  EXPECT_LT(Rms(notes, 0.4, 0.5), 0.01);
  EXPECT_GT(Rms(notes, 0.5, 0.55), 0.1);
  // Noise is filled in and the same on every build.
  auto noise = Render(Read(Sound("{noise: 800, seed: 3}")));
  EXPECT_GT(Rms(noise, 0, 1), 0.05);
  EXPECT_EQ(noise, Render(Read(Sound("{noise: 800, seed: 3}"))));
  EXPECT_NE(noise, Render(Read(Sound("{noise: 800, seed: 4}"))));
}

TEST(SoundRecipe, ExactLengthAndPeak) {
  for (double length : {0.05, 0.3, 4.7}) {
    auto s = Render(Read(Sound("{tone: sine, freq: 440, amp: 3}", length)));
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(length * kSampleRate))) << length;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.9f, 1e-4) << length;
  }
  auto quiet = Render(Read("{name: q, file: q.wav, length: 0.5, peak: 0.3, layers: [{tone: sine, freq: 440}]}"));
  EXPECT_NEAR(*std::max_element(quiet.begin(), quiet.end()), 0.3f, 1e-3);
}

TEST(SoundRecipe, FaultsNameTheirPlace) {
  struct Case {
    std::string yaml;
    std::string expected;  // part of the one message
  };
  const std::vector<Case> cases{
      {Sound("{tone: sine, frq: 440}"), "unknown key 'frq'"},
      {Sound("{tone: sine}"), "exactly one of 'freq'"},
      {Sound("{tone: sine, freq: 440, note: 3}"), "exactly one of 'freq'"},
      {Sound("{tone: square, freq: 440}"), "unknown wave 'square'"},
      {Sound("{tone: sine, freq: [440]}"), "[from, to]"},
      {Sound("{tone: sine, freq: 0}"), "above 0 Hz"},
      {Sound("{tone: sine, freq: 440, repeat: 3}"), "every: SECONDS"},
      {Sound("{tone: sine, freq: 440, tremolo: [3, 2]}"), "[rate Hz, depth 0..1]"},
      {Sound("{tone: sine, freq: 440, start: -1}"), "'start' must not be negative"},
      {Sound("{tone: sine, noise: 300, freq: 440}"), "exactly one of 'tone"},
      {Sound("{notes: []}"), "at least one note"},
      {Sound(""), "at least one layer"},
      {Sound("{tone: sine, freq: 440}", 0), "above 0"},
      {"{name: s, file: ../s.wav, length: 1, layers: [{tone: sine, freq: 440}]}", "plain file name"},
      {"{name: s, length: 1, layers: [{tone: sine, freq: 440}]}", "missing 'file'"},
      {"{name: s, file: s.wav, length: 1, colour: red, layers: [{tone: sine, freq: 440}]}", "unknown key 'colour'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadRecipe(YAML::Load(c.yaml), errors)) << c.yaml;
    ASSERT_FALSE(errors.empty()) << c.yaml;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << c.yaml << " gave " << errors.front();
    EXPECT_NE(errors.front().find("1:"), std::string::npos) << "line and column: " << errors.front();
  }
}

TEST(SoundRecipe, LinesOfAFaultInAManifest) {
  std::vector<std::string> errors;
  YAML::Node n = YAML::Load("name: s\nfile: s.wav\nlength: 1\nlayers:\n  - {tone: sine, freq: 440}\n  - {tone: sine, bad: 1}\n");
  EXPECT_FALSE(ReadRecipe(n, errors));
  ASSERT_EQ(errors.size(), 2u) << "the unknown key, and no pitch";
  for (const auto& e : errors) EXPECT_EQ(e.rfind("6:", 0), 0u) << e;
}

// The shipped manifest: every sound reads, sounds and is where scenes expect it.
TEST(SoundRecipe, ShippedManifest) {
  const YAML::Node root = YAML::LoadFile(VESK_SOUND_MANIFEST);
  std::set<std::string> names;
  for (const YAML::Node& s : root["sounds"]) {
    std::vector<std::string> errors;
    auto recipe = ReadRecipe(s, errors);
    ASSERT_TRUE(recipe) << errors.front();
    EXPECT_TRUE(names.insert(recipe->name).second) << recipe->name << " twice";
    EXPECT_EQ(recipe->file, recipe->name + ".wav");
    auto samples = Render(*recipe);
    EXPECT_GT(Rms(samples, 0, recipe->length), 0.01) << recipe->name << " is all but silent";
  }
  for (const char* wanted : {"ambient", "music", "door_open", "door_close", "door_locked", "drawer",
                             "footstep_1", "footstep_4", "key_beep", "keypad_ok", "denied", "dial_0", "dial_9",
                             "scream", "warning", "heartbeat", "doll_song", "search", "start", "click", "fire1",
                             "fire2", "hit1", "hit2", "win"})
    EXPECT_TRUE(names.contains(wanted)) << wanted;
}

}  // namespace
}  // namespace soundgen
