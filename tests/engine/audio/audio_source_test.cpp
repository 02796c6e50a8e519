/*
 * Checks the playback state of audio sources: which voices are alive, where the clip stands and
 * when it ends. Nothing here listens to the sound; each test starts a source, steps the world in
 * 0.1 s frames and compares the position or voice count with the time that has passed. The clips
 * belong to the fixture, and sources are only pointed at them. Pitch, pause, looping and time
 * scale each change how frame time turns into clip position.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "support/test_world.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A quiet sine of `seconds` at 8 kHz: only its length matters here.
std::unique_ptr<AudioClip> Clip(double seconds) {
  // The sample count is the length times the rate, cut to a whole number: 2.0 s gives 16000
  // samples and 0.5 s gives 4000.
  std::vector<float> s(static_cast<std::size_t>(seconds * 8000));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * static_cast<float>(std::sin(0.3 * static_cast<double>(i)));
  return AudioClip::FromSamples("test", std::move(s), 1, 8000);
}

// Sources go through the default output: OpenAL Soft's null device when headless.
struct AudioSourceTest : ::testing::Test {
  AudioSourceTest() { engine::RegisterAudioTypes(); }

  // Sets the source up while its object is inactive, because a component added to an active object
  // is enabled at once, before it has a clip or its playOnEnable flag. Activating the object last
  // lets the enable step see both, so with playOnEnable the source is already playing on return.
  AudioSource& MakeSource(AudioClip& c, bool playOnEnable = false) {
    engine::GameObject& o = w.Make("Speaker");
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = &c;
    s.playOnEnable = playOnEnable;
    o.SetActive(true);
    return s;
  }

  testing_support::TestWorld w{0.1};
  std::unique_ptr<AudioClip> twoSeconds = Clip(2.0);
  std::unique_ptr<AudioClip> shortClip = Clip(0.5);
};

TEST_F(AudioSourceTest, PlayOnEnableAndPlayRestarts) {
  AudioSource& s = MakeSource(*twoSeconds, true);
  EXPECT_TRUE(s.isPlaying());
  w.Step(3);
  EXPECT_NEAR(s.time(), 0.3, 1e-6);
  s.Play();
  EXPECT_NEAR(s.time(), 0.0, 1e-9);
  EXPECT_EQ(s.voiceCount(), 1) << "the restart replaces the clip, it does not add one";
  w.Step();
  EXPECT_NEAR(s.time(), 0.1, 1e-6);
}

// The clip and its one-shots are separate voices: one clip and two one-shots make 3, and a second
// Play leaves that at 3. After 0.6 s the 0.5 s clip has ended, yet isPlaying stays true for the
// one-shots while time(), which follows the clip alone, reads 0. Fifteen more frames bring them to
// 2.1 s, past their 2.0 s.
TEST_F(AudioSourceTest, OneShotOverlapsAndOutlivesTheClip) {
  AudioSource& s = MakeSource(*shortClip);
  s.Play();
  s.PlayOneShot(twoSeconds.get(), 0.5f);
  s.PlayOneShot(twoSeconds.get());
  EXPECT_EQ(s.voiceCount(), 3);
  s.Play();  // restarts only the clip
  EXPECT_EQ(s.voiceCount(), 3);
  w.Step(6);  // the 0.5 s clip is over
  EXPECT_EQ(s.voiceCount(), 2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  w.Step(15);
  EXPECT_FALSE(s.isPlaying());
  s.PlayOneShot(nullptr);
  EXPECT_EQ(w.log().CountContaining({"PlayOneShot without a clip"}), 1);
}

TEST_F(AudioSourceTest, DisabledSourceFallsSilent) {
  AudioSource& s = MakeSource(*twoSeconds, true);
  s.PlayOneShot(shortClip.get());
  ASSERT_EQ(s.voiceCount(), 2);
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.voiceCount(), 0);
  // Both calls are ignored while the source is disabled, rather than kept for later.
  s.Play();
  s.PlayOneShot(shortClip.get());
  EXPECT_FALSE(s.isPlaying()) << "a disabled source stays silent";
  s.SetEnabled(true);
  EXPECT_TRUE(s.isPlaying()) << "enabling it with play on enable starts it again";
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SetTimeSeeksTheClip) {
  AudioSource& s = MakeSource(*twoSeconds, true);
  s.SetTime(1.5);
  w.Step(4);
  EXPECT_NEAR(s.time(), 1.9, 1e-6);
  // The clip ends on the frame that reaches its length: 1.5 + 4 x 0.1 = 1.9 still plays, and the
  // next frame gets to 2.0.
  w.Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  AudioSource& s = MakeSource(*twoSeconds, true);
  w.Step(2);
  s.Pause();
  // A paused source does not count as playing, though it keeps its place: the five frames stepped
  // while paused leave it at 0.2 s.
  EXPECT_FALSE(s.isPlaying());
  w.Step(5);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
}

struct PitchCase {
  const char* name;
  float pitch;
  int lastPlayingFrame;  // of 0.1 s frames: still playing after this many, stopped after one more
};

class PitchDurationTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchDurationTest, PitchChangesHowLongAClipPlays) {
  AudioSource& s = MakeSource(*twoSeconds);
  s.SetPitch(GetParam().pitch);
  s.Play();
  w.Step(GetParam().lastPlayingFrame);
  EXPECT_TRUE(s.isPlaying());
  w.Step();
  EXPECT_FALSE(s.isPlaying());
}

// A 2 s clip lasts 2 / pitch seconds: 1.6 s at 1.25, which is 16 frames, so the last playing frame
// is 15. The lambda names each case in the test report.
INSTANTIATE_TEST_SUITE_P(Pitches, PitchDurationTest,
                         ::testing::Values(PitchCase{"normal", 1.f, 19}, PitchCase{"double", 2.f, 9},
                                           PitchCase{"half", 0.5f, 39}, PitchCase{"quarter_faster", 1.25f, 15}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioSourceTest, RepitchingMidwayChangesTheRest) {
  AudioSource& s = MakeSource(*twoSeconds, true);
  w.Step(5);  // 0.5 s in; 1.5 s left, 0.75 s at double pitch
  s.SetPitch(2.f);
  // Seven frames at double pitch add 1.4 s to the 0.5 s played, which makes 1.9; the eighth passes
  // 2.0.
  w.Step(7);
  EXPECT_TRUE(s.isPlaying());
  w.Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndPitchIsClamped) {
  AudioSource& s = MakeSource(*shortClip);
  s.loop = true;
  s.Play();
  w.Step(12);
  EXPECT_TRUE(s.isPlaying());
  // 1.2 s of a 0.5 s loop is two full rounds and 0.2 s of the third.
  EXPECT_NEAR(s.time(), 0.2, 1e-5);
  s.SetPitch(-3.f);
  EXPECT_FLOAT_EQ(s.pitch(), AudioSource::kMinPitch);
  s.SetPitch(100.f);
  EXPECT_FLOAT_EQ(s.pitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSourceTest, ScaledTimeDrivesPlaybackUnlessIgnored) {
  AudioSource& game = MakeSource(*twoSeconds, true);
  AudioSource& menu = MakeSource(*twoSeconds);
  menu.ignoreTimeScale = true;
  menu.Play();
  engine::Time::SetTimeScale(0.f);
  w.Step(3);
  engine::Time::SetTimeScale(1.f);
  EXPECT_NEAR(game.time(), 0.0, 1e-9);
  EXPECT_NEAR(menu.time(), 0.3, 1e-6);
}

// Without any output device the same state is kept.
TEST(AudioWithoutDeviceTest, StateFollowsTime) {
  testing_support::TestWorld w{0.1};
  engine::RegisterAudioTypes();
  auto& system = w->AddSystem<engine::AudioSystem>(engine::AudioDevice::Silent());
  EXPECT_FALSE(system.device().hasOutput());
  auto clip = Clip(1.0);
  auto& s = w.Make("Speaker").AddComponent<AudioSource>();
  s.clip = clip.get();
  s.Play();
  w.Step(9);
  EXPECT_TRUE(s.isPlaying());
  w.Step();
  EXPECT_FALSE(s.isPlaying());
  // Adding a source must keep using the system put in by the test, not bring in another with a
  // default output.
  EXPECT_EQ(w->GetSystem<engine::AudioSystem>(), &system);
}

TEST(AudioListenerTest, GlobalVolumeIsClamped) {
  engine::AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
  engine::AudioListener::SetVolume(3.f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.f);
  engine::AudioListener::SetVolume(-1.f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
  // The volume is static, so it has to be put back for later tests.
  engine::AudioListener::ResetState();
}

}  // namespace
