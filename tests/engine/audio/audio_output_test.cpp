// What OpenAL Soft actually mixes, rendered into memory through a loopback device.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/audio/sound_library.h"
#include "support/test_world.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kRate = 48000;

// Frequency of the left channel from its rising zero crossings, over the part that sounds.
double MeasureFrequency(const std::vector<float>& stereo) {
  std::vector<double> crossings;
  for (std::size_t i = 2; i + 1 < stereo.size(); i += 2) {
    float a = stereo[i - 2], b = stereo[i];
    if (a < 0.f && b >= 0.f && std::abs(a - b) > 1e-3f) {
      double frame = static_cast<double>(i / 2) - 1.0 + a / (a - b);
      crossings.push_back(frame);
    }
  }
  if (crossings.size() < 3) return 0;
  return static_cast<double>(crossings.size() - 1) * kRate / (crossings.back() - crossings.front());
}

struct AudioOutputTest : ::testing::Test {
  AudioOutputTest() {
    engine::RegisterAudioTypes();
    sounds = engine::SoundLibrary::LoadDefault();
  }
  // The world's audio system on a loopback device whose mix the test reads; null without one.
  engine::AudioSystem* Loopback() {
    auto device = engine::AudioDevice::OpenLoopback(kRate);
    if (!device) return nullptr;
    return &w->AddSystem<engine::AudioSystem>(std::move(device));
  }
  testing_support::TestWorld w{0.1};
  std::unique_ptr<engine::SoundLibrary> sounds;
};

TEST_F(AudioOutputTest, GeneratedToneComesOutAtPitchTimesItsFrequency) {
  engine::AudioSystem* loopback = Loopback();
  ASSERT_TRUE(loopback) << "OpenAL Soft's loopback device is needed";
  auto& system = *loopback;
  ASSERT_TRUE(sounds);
  engine::AudioClip* beep = sounds->Get("key_beep");  // a 1 kHz sine
  ASSERT_NE(beep, nullptr);

  auto& source = w.Make("Keypad").AddComponent<engine::AudioSource>();
  source.clip = beep;
  for (float pitch : {1.f, 1.25f}) {
    SCOPED_TRACE(pitch);
    source.SetPitch(pitch);
    source.Play();
    // 0.1 s, well inside the 0.2 s beep even at the higher pitch.
    std::vector<float> mix = system.device().Render(kRate / 10);
    source.Stop();
    (void)system.device().Render(kRate / 100);  // let the stop settle
    EXPECT_NEAR(MeasureFrequency(mix), 1000.0 * pitch, 1000.0 * pitch * 0.002);
  }
}

TEST_F(AudioOutputTest, DisabledSourceRendersSilence) {
  engine::AudioSystem* loopback = Loopback();
  ASSERT_TRUE(loopback);
  auto& system = *loopback;
  auto& source = w.Make("Doll").AddComponent<engine::AudioSource>();
  source.clip = sounds->Get("doll_song");
  source.Play();
  std::vector<float> playing = system.device().Render(kRate / 5);
  source.SetEnabled(false);
  (void)system.device().Render(kRate / 100);
  std::vector<float> after = system.device().Render(kRate / 10);
  float loud = 0, quiet = 0;
  for (float s : playing) loud = std::max(loud, std::abs(s));
  for (float s : after) quiet = std::max(quiet, std::abs(s));
  EXPECT_GT(loud, 0.05f);
  EXPECT_EQ(quiet, 0.f);
}

float Peak(const std::vector<float>& stereo, int channel) {
  float m = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) m = std::max(m, std::abs(stereo[i]));
  return m;
}

// Engine axes (+X right of a listener facing +Z) reach OpenAL's the right way round.
TEST_F(AudioOutputTest, SoundToTheRightIsLouderOnTheRight) {
  engine::AudioSystem* loopback = Loopback();
  ASSERT_TRUE(loopback);
  auto& system = *loopback;
  engine::GameObject& ears = w.Make("Player");
  ears.AddComponent<engine::AudioListener>();
  ears.transform().SetPosition({10, 0, 5});
  ears.transform().SetEulerAngles({0, 90, 0});  // facing +X: its right is -Z
  engine::GameObject& speaker = w.Make("Radio");
  speaker.transform().SetPosition({10, 0, 2});
  auto& source = speaker.AddComponent<engine::AudioSource>();
  source.clip = sounds->Get("key_beep");
  source.spatialBlend = 1;
  w.Step();  // places the listener
  source.Play();
  std::vector<float> mix = system.device().Render(kRate / 10);
  EXPECT_GT(Peak(mix, 1), 1.5f * Peak(mix, 0));
}

// A paused game (time scale 0) holds what is heard as it holds the playback state.
TEST_F(AudioOutputTest, PausedGameHoldsTheOutput) {
  engine::AudioSystem* loopback = Loopback();
  ASSERT_TRUE(loopback);
  auto& system = *loopback;
  auto& source = w.Make("Doll").AddComponent<engine::AudioSource>();
  source.clip = sounds->Get("doll_song");
  source.Play();
  engine::Time::SetTimeScale(0.f);
  w.Step();
  (void)system.device().Render(kRate / 100);
  std::vector<float> paused = system.device().Render(kRate / 10);
  engine::Time::SetTimeScale(1.f);
  w.Step();
  std::vector<float> running = system.device().Render(kRate / 5);
  EXPECT_EQ(Peak(paused, 0), 0.f);
  EXPECT_GT(Peak(running, 0), 0.05f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioOutputTest, ManifestSoundsExistWithTheirLengths) {
  ASSERT_TRUE(sounds);
  ASSERT_FALSE(sounds->entries().empty());
  for (const auto& e : sounds->entries()) {
    SCOPED_TRACE(e.name);
    engine::AudioClip* clip = sounds->Find(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), e.length, 1.0 / clip->frequency());
  }
  ASSERT_NE(sounds->Find("doll_song"), nullptr);
  EXPECT_NEAR(sounds->Find("doll_song")->length(), 4.7, 1e-4);
  EXPECT_EQ(sounds->Find("no_such_sound"), nullptr);
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace
