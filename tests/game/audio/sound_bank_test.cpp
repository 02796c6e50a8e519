/*
 * Drives the game's named-sound bank and the trigger component against a real test world, checking
 * playback through the engine's audio sources instead of mocks. Each test builds its objects
 * through fixture helpers that hold an object inactive while its component is configured, then
 * activate it so set-up runs on finished data. Frames are stepped by hand, so elapsed time is
 * exact and pitch, position and gap checks can use fixed numbers. The bank registers itself in a
 * static instance, which the tests read to see which bank won. The trigger tests reuse the bank
 * fixture for its world and clips.
 */
#include "engine/audio/audio_source.h"
#include "game/audio/register_types.h"
#include "game/audio/sound_manager.h"
#include "game/audio/trigger_sound.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using vesk::SoundManager;
using vesk::Sounds;
using vesk::TriggerSound;

// Builds a mono sine at a tenth of full amplitude. The sample count is the length times the 8000
// Hz rate, so 0.3 s gives about 2400 samples.
std::unique_ptr<engine::AudioClip> Clip(double seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * 8000));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * static_cast<float>(std::sin(0.3 * static_cast<double>(i)));
  return engine::AudioClip::FromSamples("test", std::move(s), 1, 8000);
}

struct SoundBankTest : ::testing::Test {
  SoundBankTest() { vesk::RegisterGameAudioTypes(); }

  // A bank whose entries are configured before it is created, as a scene would.
  SoundManager& MakeBank(const std::vector<Sounds>& entries, const std::string& name = "Bank") {
    engine::GameObject& o = w.Make(name);
    // Activation is the moment the bank builds its sources, so the entries must be in place first.
    // Assigned after it, they would have no source behind them.
    o.SetActive(false);
    auto& bank = o.AddComponent<SoundManager>();
    bank.sounds = entries;
    o.SetActive(true);
    return bank;
  }
  Sounds Entry(const std::string& name, engine::AudioClip& clip, float pitch = 1, float volume = 1) {
    Sounds s;
    s.name = name;
    // The entry points at the fixture's clip, so the clip has to stay alive while the bank is in
    // use.
    s.clip = &clip;
    s.pitch = pitch;
    s.volume = volume;
    return s;
  }

  // A frame lasts 0.1 s unless a test says otherwise; the frame counts below rely on this.
  testing_support::TestWorld w{0.1};
  std::unique_ptr<engine::AudioClip> song = Clip(4.7);
  std::unique_ptr<engine::AudioClip> blip = Clip(0.3);
};

TEST_F(SoundBankTest, EachEntryGetsItsOwnQuietSourceSetAsConfigured) {
  SoundManager& bank = MakeBank({Entry("enem", *song, 1.f, 0.8f), Entry("click", *blip, 1.5f, 0.25f)});
  EXPECT_EQ(SoundManager::instance.get(), &bank);
  EXPECT_EQ(&bank.gameObject().scene(), &w->persistentScene()) << "kept across loads";
  const auto sources = bank.gameObject().GetComponents<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // Sources are compared by index, so this also pins their order: entry k owns the k-th source
    // on the object.
    EXPECT_EQ(bank.sounds[k].audio.get(), sources[k]);
    EXPECT_EQ(sources[k]->clip.get(), bank.sounds[k].clip.get());
    EXPECT_FLOAT_EQ(sources[k]->volume(), bank.sounds[k].volume);
    EXPECT_FLOAT_EQ(sources[k]->pitch(), bank.sounds[k].pitch);
    EXPECT_FALSE(sources[k]->playOnEnable);
    EXPECT_FALSE(sources[k]->isPlaying()) << "nothing plays until asked";
  }
}

TEST_F(SoundBankTest, LookupsByExactNameUseTheFirstEntryOnly) {
  SoundManager& bank = MakeBank({Entry("hit", *blip), Entry("hit", *song), Entry("win", *song)});
  engine::AudioSource& first = *bank.sounds[0].audio;
  engine::AudioSource& second = *bank.sounds[1].audio;
  engine::AudioSource& win = *bank.sounds[2].audio;
  struct Case {
    const char* name;
    bool first, second, win;
  };
  const Case cases[] = {
      {"hit", true, false, false},  // the same name twice: only the first plays
      {"win", false, false, true},
      {"Win", false, false, false},  // case matters
      {"missing", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Silences what the previous case left playing, so the checks below see this name's effect
    // alone.
    for (auto* s : {&first, &second, &win}) s->Stop();
    w.log().Clear();
    bank.Play(c.name);
    // The odd pitch is deliberate: had the lookup reached the second "hit", its pitch would no
    // longer read 1.
    bank.sPlay(c.name, 1.3f);
    EXPECT_EQ(first.isPlaying(), c.first);
    EXPECT_EQ(second.isPlaying(), c.second);
    EXPECT_EQ(win.isPlaying(), c.win);
    EXPECT_FLOAT_EQ(second.pitch(), 1.f) << "later entries are never touched";
    bank.stop(c.name);
    EXPECT_FALSE(first.isPlaying() || second.isPlaying() || win.isPlaying());
    EXPECT_TRUE(w.log().errors().empty()) << "unknown names are ignored silently";
  }
}

TEST_F(SoundBankTest, PlayRestartsAndKeepsThePitchThatSPlayLeft) {
  SoundManager& bank = MakeBank({Entry("enem", *song, 1.f)});
  engine::AudioSource& s = *bank.sounds[0].audio;
  bank.sPlay("enem", 1.4f);
  // Five frames are 0.5 s of real time, or 0.7 s into the clip at pitch 1.4, well short of its 4.7
  // s end.
  w.Step(5);
  EXPECT_NEAR(s.time(), 0.5 * 1.4, 1e-5) << "at pitch 1.4 the clip runs 1.4 times as fast";
  bank.Play("enem");
  EXPECT_NEAR(s.time(), 0.0, 1e-9) << "a sound that plays starts again";
  EXPECT_FLOAT_EQ(s.pitch(), 1.4f) << "Play does not restore the configured pitch";
  EXPECT_FLOAT_EQ(bank.sounds[0].pitch, 1.f);
  bank.stop("enem");
  EXPECT_FALSE(s.isPlaying());
}

// Pickups less than a second apart rise by 0.01; a longer pause starts again at 1.
TEST_F(SoundBankTest, TheRisingPitchPickupClimbsWhilePickupsFollowClosely) {
  // The configured 1.3 differs from each pitch expected below, so a pickup that used it would be
  // noticed.
  SoundManager& bank = MakeBank({Entry("collect_cube", *blip, 1.3f)});
  engine::AudioSource& s = *bank.sounds[0].audio;
  struct Pickup {
    double gapBefore;  // seconds since the previous pickup
    float pitch;
  };
  const Pickup pickups[] = {
      {0.0, 1.00f},  // the first starts a run at 1, whatever was configured
      {0.3, 1.01f},  {0.9, 1.02f}, {1.0, 1.03f},  // 1 s is not above the gap
      {1.2, 1.00f},  // the run ended
      {0.1, 1.01f},
  };
  for (const Pickup& p : pickups) {
    SCOPED_TRACE(p.gapBefore);
    // Turns the gap into 0.1 s frames, 0.9 giving 9. Rounding instead of truncating keeps a
    // product such as 8.999 from losing a frame.
    for (int k = 0; k < static_cast<int>(std::lround(p.gapBefore * 10)); ++k) w.Step();
    bank.Play("collect_cube");
    EXPECT_NEAR(s.pitch(), p.pitch, 1e-5f);
    EXPECT_TRUE(bank.still_pitch);
    // Playing resets the timer, so the next gap is measured from this pickup and not from the
    // start of the run.
    EXPECT_FLOAT_EQ(bank.timer, 0.f);
  }
}

TEST_F(SoundBankTest, ALaterBankGivesWayToTheFirstAndItsSources) {
  SoundManager& first = MakeBank({Entry("enem", *song)}, "First");
  // Held as a tracking reference because the newcomer is destroyed during the step; a plain C++
  // reference would then dangle.
  engine::Ref<SoundManager> later(MakeBank({Entry("enem", *blip), Entry("win", *blip)}, "Later"));
  w.Step();
  EXPECT_FALSE(later) << "the newcomer destroyed its own object";
  EXPECT_EQ(w->Find("Later"), nullptr);
  EXPECT_EQ(SoundManager::instance.get(), &first);
  // The name "win" exists in the later bank alone, so silence here shows that its entries were not
  // merged into the first.
  SoundManager::instance->Play("win");
  EXPECT_FALSE(first.sounds[0].audio->isPlaying()) << "only the first bank's entries can play";
  SoundManager::instance->Play("enem");
  EXPECT_EQ(first.sounds[0].audio->clip.get(), song.get());
  EXPECT_TRUE(first.sounds[0].audio->isPlaying());
}

struct TriggerSoundTest : SoundBankTest {
  TriggerSound& MakeTrigger(bool once, bool onAwake) {
    engine::GameObject& o = w.Make("Speaker");
    o.SetActive(false);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.clip = song.get();
    // With the source's own start-up play off, a voice can come only from the trigger or from the
    // test itself.
    source.playOnEnable = false;
    auto& t = o.AddComponent<TriggerSound>();
    t.triggerOnce = once;
    t.triggerOnAwake = onAwake;
    o.SetActive(true);
    return t;
  }
};

// Each call plays (a voice starts) or is ignored; with triggerOnce one gate serves both plays.
TEST_F(TriggerSoundTest, TheOnceGateIsSharedByBothPlays) {
  enum Call { Play, OneShot };
  struct Case {
    const char* name;
    bool once;
    std::vector<Call> calls;
    std::vector<bool> played;
  };
  const Case cases[] = {
      {"repeatable", false, {Play, OneShot, Play}, {true, true, true}},
      {"once, play first", true, {Play, Play, OneShot}, {true, false, false}},
      {"once, one-shot first", true, {OneShot, Play, OneShot}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerSound& t = MakeTrigger(c.once, false);
    w.Step();
    EXPECT_FALSE(t.audioSource->isPlaying()) << "found on creation, silent until called";
    for (std::size_t k = 0; k < c.calls.size(); ++k) {
      // No frame passes between the calls, so a voice from the previous one would still be
      // sounding and would hide an ignored call.
      t.audioSource->Stop();
      if (c.calls[k] == Play) t.Play();
      else t.PlayOneShot(blip.get());
      EXPECT_EQ(t.audioSource->isPlaying(), c.played[k]) << "call " << k;
    }
    // Starts the source directly, going round the closed gate, so that Pause has a voice to act on
    // in the once cases too.
    t.audioSource->Play();
    t.Pause();
    EXPECT_TRUE(t.audioSource->isPaused()) << "pausing is never gated";
    // Destruction is completed by the step, which removes this speaker before the next case makes
    // its own.
    engine::Destroy(t.gameObject());
    w.Step();
  }
}

TEST_F(TriggerSoundTest, OnAwakeAndOncePlaysOnTheFirstFrameAndNeverAgain) {
  TriggerSound& t = MakeTrigger(true, true);
  EXPECT_FALSE(t.audioSource->isPlaying()) << "the first frame, not creation";
  w.Step();
  EXPECT_TRUE(t.audioSource->isPlaying());
  // The awake play has already used up the single permitted play, so neither call below may start
  // a voice.
  t.audioSource->Stop();
  t.Play();
  t.PlayOneShot(blip.get());
  w.Step();
  EXPECT_FALSE(t.audioSource->isPlaying());
  TriggerSound& repeatable = MakeTrigger(false, true);
  w.Step();
  repeatable.audioSource->Stop();
  repeatable.Play();
  EXPECT_TRUE(repeatable.audioSource->isPlaying()) << "without triggerOnce the awake play closes nothing";
}

}  // namespace
