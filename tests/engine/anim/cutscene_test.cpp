/*
 * Steps a CutscenePlayer through a short timeline in 0.1 s frames and checks the objects its
 * tracks drive, the player's clock and the number of times it reports a stop. The fixture owns the
 * world and the timeline, and MakePlayer hooks a player up to both. Activating the player's object
 * starts playback, so a test that wants other tracks must replace them before calling MakePlayer.
 * Method cues are observed through the strings EventRecorder collects, which add up across runs of
 * the same test.
 */
#include "anim_fixtures.h"
#include "engine/anim/cutscene_player.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

using namespace anim_test;
using engine::CutscenePlayer;
using engine::CutsceneTimeline;
using engine::CutsceneWrapMode;
using engine::TrackKind;

// A 3 s timeline: "Prop" is shown from 1 s to 2 s, "Speaker" is told to Say "hi" at 0.5 s.
struct CutsceneTest : ::testing::Test {
  CutsceneTest() {
    RegisterTestTypes();
    engine::TimelineTrack show;
    show.kind = TrackKind::Activation;
    // No leading slash: the path starts at the player's own object, whose child MakePlayer
    // creates. "/Speaker" below starts at the scene root.
    show.target = "Prop";
    show.activations = {{1.0, 2.0}};
    engine::TimelineTrack talk;
    talk.kind = TrackKind::Method;
    talk.target = "/Speaker";
    talk.calls = {{0.5, "Say", "hi", 0.f, 0}};
    timeline.length = 3.0;
    timeline.tracks = {show, talk};
    speaker = &w.Make("Speaker").AddComponent<EventRecorder>();
  }

  // Built inactive, then activated, as a scene would.
  CutscenePlayer& MakePlayer(CutsceneWrapMode wrap = CutsceneWrapMode::None) {
    engine::GameObject& root = w.Make("Intro");
    // Activation starts playback, so the timeline, wrap mode and listener must all be in place
    // before the object becomes active.
    root.SetActive(false);
    prop = &w.Make("Prop", &root);
    auto& p = root.AddComponent<CutscenePlayer>();
    p.timeline = &timeline;
    p.wrapMode = wrap;
    p.stopped.AddListener([this] { ++stops; });
    root.SetActive(true);
    return p;
  }

  testing_support::TestWorld w{0.1};
  CutsceneTimeline timeline;
  EventRecorder* speaker = nullptr;
  engine::GameObject* prop = nullptr;
  int stops = 0;
};

TEST_F(CutsceneTest, PlaysWhenItsObjectIsActivated) {
  CutscenePlayer& p = MakePlayer();
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FALSE(prop->activeSelf()) << "outside its clip at 0 s";
}

TEST_F(CutsceneTest, ActivationTrackFollowsTime) {
  CutscenePlayer& p = MakePlayer();
  struct Row {
    int frames;  // 0.1 s each, counted from the start
    bool shown;
  };
  // The rows stay one frame away from the edges at 1 s and 2 s, so rounding in the summed 0.1 s
  // steps cannot decide a result.
  const Row rows[] = {{5, false}, {9, false}, {11, true}, {19, true}, {21, false}, {29, false}};
  int done = 0;
  for (const Row& r : rows) {
    // Rows count from the start, so step just the difference: 5 frames, then 4, then 2.
    w.Step(r.frames - done);
    done = r.frames;
    EXPECT_EQ(prop->activeSelf(), r.shown) << "at " << p.time() << " s";
  }
  EXPECT_EQ(speaker->calls, (std::vector<std::string>{"Say hi"}));
}

TEST_F(CutsceneTest, StopRewindsAndPlayStartsOver) {
  CutscenePlayer& p = MakePlayer();
  w.Step(15);
  ASSERT_TRUE(prop->activeSelf());
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_DOUBLE_EQ(p.time(), 0.0);
  EXPECT_EQ(stops, 1);
  w.Step(5);
  EXPECT_DOUBLE_EQ(p.time(), 0.0) << "a stopped player does not advance";

  p.Play();
  EXPECT_FALSE(prop->activeSelf()) << "playing again applies the start at once";
  // 0.6 s passes the cue at 0.5 s. The first run of 1.5 s fired it once, which makes two.
  w.Step(6);
  EXPECT_EQ(speaker->Count("Say"), 2) << "cues fire again on the new run";
}

struct PastEndCase {
  const char* name;
  CutsceneWrapMode wrap;
  bool playing;
  double time;  // after one more 0.1 s frame
  int stops;
};

class CutscenePastEndTest : public CutsceneTest, public ::testing::WithParamInterface<PastEndCase> {};

TEST_P(CutscenePastEndTest, TimeSetPastTheEnd) {
  const PastEndCase& c = GetParam();
  CutscenePlayer& p = MakePlayer(c.wrap);
  // Stops at 0.2 s, before the cue at 0.5 s, so any Say counted below would have come from the
  // jump.
  w.Step(2);
  p.SetTime(10.0);
  EXPECT_DOUBLE_EQ(p.time(), 10.0);
  w.Step();
  EXPECT_EQ(p.isPlaying(), c.playing);
  EXPECT_NEAR(p.time(), c.time, 1e-6);
  EXPECT_EQ(stops, c.stops);
  EXPECT_EQ(speaker->Count("Say"), 0) << "a skip does not fire the cues it jumps over";
}

// One frame after the jump the clock would read 10.1 s. Hold clamps it to the 3 s length, Loop
// takes off three whole passes (10.1 - 9 = 1.1), and None stops and rewinds to 0.
INSTANTIATE_TEST_SUITE_P(Wraps, CutscenePastEndTest,
                         ::testing::Values(PastEndCase{"hold", CutsceneWrapMode::Hold, true, 3.0, 0},
                                           PastEndCase{"loop", CutsceneWrapMode::Loop, true, 1.1, 0},
                                           PastEndCase{"none", CutsceneWrapMode::None, false, 0.0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CutsceneTest, LoopFiresCuesEveryPass) {
  CutscenePlayer& p = MakePlayer(CutsceneWrapMode::Loop);
  w.Step(70);  // 7 s: passes at 0.5, 3.5, 6.5
  EXPECT_EQ(speaker->Count("Say hi"), 3);
  EXPECT_NEAR(p.time(), 1.0, 1e-4);
}

TEST_F(CutsceneTest, TransformAndAnimatorTracks) {
  engine::AnimatorController controller;
  // No default state is named, so the animator starts in the first one, Idle. With no transitions
  // either, the timeline cue is what can bring it to Wave.
  controller.states = {{"Idle", {}, 1.f, true, {}}, {"Wave", {}, 1.f, true, {}}};
  engine::GameObject& actor = w.Make("Actor");
  auto& animator = actor.AddComponent<engine::Animator>();
  animator.controller = &controller;

  engine::TimelineTrack move;
  move.kind = TrackKind::Transform;
  move.target = "/Actor";
  move.keys = {{0.0, {0, 0, 0}, {0, 0, 0}}, {2.0, {4, 0, 0}, {0, 90, 0}}};
  engine::TimelineTrack cue;
  cue.kind = TrackKind::Animator;
  cue.target = "/Actor";
  cue.animatorCues = {{1.0, "Wave", ""}};
  timeline.tracks = {move, cue};
  MakePlayer();
  w.Step(5);
  // 0.5 s is a quarter of the way between the keys at 0 s and 2 s: 4 * 0.25 = 1 and 90 * 0.25 =
  // 22.5.
  EXPECT_NEAR(actor.transform().localPosition().x, 1.f, 1e-4f);
  EXPECT_NEAR(actor.transform().localEulerAngles().y, 22.5f, 1e-3f);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  w.Step(6);
  EXPECT_EQ(animator.currentStateName(), "Wave");
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace

namespace {

TEST_F(CutsceneTest, PauseHoldsTimeAndResumeGoesOn) {
  CutscenePlayer& p = MakePlayer();
  w.Step(4);
  p.Pause();
  // Unpaused, these frames would reach 1.4 s and fire the cue at 0.5 s. A paused player still
  // counts as playing.
  w.Step(10);
  EXPECT_NEAR(p.time(), 0.4, 1e-6);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(speaker->Count("Say"), 0);
  p.Resume();
  w.Step(2);
  EXPECT_EQ(speaker->Count("Say"), 1);
}

TEST_F(CutsceneTest, EndingStopsOnceAndReactivationPlaysAgain) {
  CutscenePlayer& p = MakePlayer();
  // 3.1 s, one frame past the end, so rounding cannot leave the player just short of it.
  w.Step(31);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(stops, 1);
  p.gameObject().SetActive(false);
  p.gameObject().SetActive(true);
  EXPECT_TRUE(p.isPlaying());
  w.Step(6);
  EXPECT_EQ(speaker->Count("Say"), 2);
}

}  // namespace
