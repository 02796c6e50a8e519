// Footsteps: a step per stride of ground travel, none standing, turning, falling or being placed.
#include "engine/audio/audio_source.h"
#include "engine/math/rotations.h"
#include "fp_world.h"
#include "kits/fpkit/footsteps.h"

#include <gtest/gtest.h>

namespace {

using fp_testing::FpWorld;

// At 3 m/s and 0.75 m per stride a step falls about every 0.25 s, so a clip this long is still
// sounding when a walk has just ended.
std::unique_ptr<engine::AudioClip> Click(const std::string& name) {
  return engine::AudioClip::FromSamples(name, std::vector<float>(44100, 0.25f), 1, 44100);  // 1 s
}

class FootstepsTest : public ::testing::Test {
 protected:
  FootstepsTest() {
    engine::GameObject& feet = f.w.Make("Feet", f.player);
    source = &feet.AddComponent<engine::AudioSource>();
    steps = &feet.AddComponent<fpkit::Footsteps>();
    steps->stepDistance = 0.75f;
    // The component gets plain pointers; the clips belong to the fixture.
    for (auto* c : {a.get(), b.get(), c3.get()}) steps->clips.push_back(c);
    f.w.Step(3);  // settle on the floor
  }
  void Walk(double seconds) {
    f.script.PressKey(engine::Key::W);
    f.w.StepSeconds(0);  // deliver the key
    // Adding 0.5 rounds to the nearest step: 0.3 / 0.1 comes out just under 3 and would otherwise
    // be cut to 2.
    for (int i = 0; i < static_cast<int>(seconds / 0.1 + 0.5); ++i) f.w.Step();
    f.script.ReleaseKey(engine::Key::W);
    f.w.Step();
  }

  FpWorld f;
  std::unique_ptr<engine::AudioClip> a = Click("a"), b = Click("b"), c3 = Click("c");
  engine::AudioSource* source = nullptr;
  fpkit::Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, OneStepPerStrideWalkedOnTheGround) {
  const float z0 = f.player->transform().position().z;
  Walk(3);
  const float walked = f.player->transform().position().z - z0;
  ASSERT_GT(walked, 6.f) << "the player walked";
  // Only whole strides count, so the total may differ from the quotient by about one. A walk of 9
  // m gives 12 steps.
  EXPECT_NEAR(steps->stepCount(), walked / 0.75f, 1.01f);
  EXPECT_TRUE(source->isPlaying()) << "the last step still sounds";
  EXPECT_TRUE(f.w.log().errors().empty());
}

TEST_F(FootstepsTest, StandingTurningFallingAndBeingPlacedMakeNoSteps) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"standing", [&] { f.w.Step(20); }},
      {"turning", [&] {
         for (int i = 0; i < 10; ++i) {
           f.player->transform().SetRotation(engine::Rotations::Euler(0, 36.f * i, 0));
           f.w.Step();
         }
       }},
      {"placed across the room", [&] {
         // A jump of about 14 m, worth some 18 strides if it were taken for walking.
         f.player->transform().SetPosition({10, 1.05f, 10});
         f.w.Step(2);
       }},
      {"walking in the air", [&] {
         f.player->transform().SetPosition({-10, 30, -10});
         f.w.Step();
         f.script.PressKey(engine::Key::W);
         f.w.Step(5);  // still falling: 30 m takes longer than half a second
         f.script.ReleaseKey(engine::Key::W);
       }},
  };
  // The cases share one world and run in order, each compared with the count before it. The fall
  // comes last because it leaves the player in the air.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = steps->stepCount();
    c.act();
    EXPECT_EQ(steps->stepCount(), before);
  }
}

TEST_F(FootstepsTest, WithoutClipsStepsAreCountedInSilence) {
  steps->clips.clear();
  Walk(1);
  // 1 s covers about 3 m, or 4 strides; the bound leaves room for the start and the last
  // unfinished stride.
  EXPECT_GT(steps->stepCount(), 2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(f.w.log().errors().empty());
}

}  // namespace
