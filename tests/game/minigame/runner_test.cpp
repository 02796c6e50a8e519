// The player's runner: the stick, the red light, the field's edges, the finish and the time out.
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "minigame_world.h"

#include <string>

namespace minigame_test {
namespace {

// Google Test builds a new fixture for each test, so each one gets its own world at 60 frames a
// second, already past the start button with the doll's cycle under way. A fatal failure in SetUp
// skips the test body, so no test runs on a race that did not open.
struct RunnerTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(w.Open(kRace));
    w.Tap("/Canvas/StartPanel/StartButton");
  }
  glm::vec3 Position() { return w.Runner().transform().position(); }
  // Clears the velocity before moving the body, so that speed gathered at the old spot does not
  // carry the runner away from the new one.
  void Place(glm::vec3 p) {
    auto& rb = *w.Runner().thisRigidbody;
    rb.SetVelocity(glm::vec3(0.f));
    w.Runner().transform().SetPosition(p);
  }
  // Returns at once when the light is already red, since StepUntil checks before it steps;
  // otherwise it gives up after 30 s.
  bool WaitForRed() {
    return w.StepUntil([&] { return w.Doll().animcor; });
  }
  std::string State() { return std::string(w.Runner().GetComponent<engine::Animator>()->currentStateName()); }

  MiniWorld w;
};

TEST_F(RunnerTest, OnRedOnlyAnExactlyCentredStickSurvives) {
  struct Case {
    const char* name;
    bool whileTurningBack;
    glm::vec2 stick;  // of full scale
    bool eliminated;
  };
  const Case cases[] = {
      {"centred", false, {0, 0}, false},
      {"a small push", false, {0.15f, 0}, true},
      {"backwards", false, {0, -1}, true},
      {"while the doll turns back", true, {0.5f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Elimination sticks to a runner, so each case needs its own world.
    MiniWorld fresh;
    ASSERT_TRUE(fresh.Open(kRace));
    fresh.Tap("/Canvas/StartPanel/StartButton");
    ASSERT_TRUE(fresh.StepUntil([&] { return fresh.Doll().animcor; }));
    // The light is still red while the doll turns back, so this case pushes late in the same red
    // light.
    if (c.whileTurningBack) {
      ASSERT_TRUE(fresh.StepUntil([&] { return fresh.Doll().startturn; }));
    }
    fresh.Stick(c.stick);
    fresh.Step(2);
    fresh.Stick({0, 0});
    EXPECT_EQ(fresh.Runner().die, c.eliminated);
    // The rest of the red light passes with the stick released, which would expose a late
    // elimination of the centred case.
    ASSERT_TRUE(fresh.StepUntil([&] { return !fresh.Doll().animcor; }));
    EXPECT_EQ(fresh.Runner().die, c.eliminated) << "a centred stick never counts";
  }
}

TEST_F(RunnerTest, MovedOnRedItSlidesHalfASecondThenStopsAndFallsWhereItIs) {
  ASSERT_TRUE(WaitForRed());
  // The stick stays pushed to the end of this test, so the later stop comes from the elimination
  // and not from letting go.
  w.Stick({0, 1});
  w.Step();
  EXPECT_TRUE(w.Runner().die);
  EXPECT_FALSE(w.Runner().chwya);
  const glm::vec3 atElimination = Position();
  w.StepFor(0.4);
  EXPECT_GT(Position().z, atElimination.z + 1.5f) << "still running for half a second";
  EXPECT_EQ(State(), "run");
  // 24 frames and then 9 make 0.55 s since the elimination, just past the half second of sliding.
  w.StepFor(0.15);
  EXPECT_TRUE(w.Runner().chwya);
  EXPECT_TRUE(w.Runner().GetComponent<engine::BoxCollider>()->isTrigger());
  EXPECT_TRUE(w.Playing("fire1") || w.Playing("fire2"));
  const glm::vec3 fell = Position();
  w.StepFor(0.15);
  EXPECT_TRUE(w.Playing("hit2"));
  // rfind from position 0 is a prefix test: any state whose name begins with "die" passes.
  EXPECT_EQ(State().rfind("die", 0), 0u) << State();
  engine::GameObject* blood = w.Runner().gameObject().FindChild("BloodEffect");
  ASSERT_NE(blood, nullptr);
  EXPECT_TRUE(blood->activeInHierarchy());
  EXPECT_NEAR(glm::distance(blood->transform().localPosition(), glm::vec3(0, 1.3f, 0)), 0.f, 1e-4f);
  w.StepFor(3);
  EXPECT_NEAR(glm::distance(Position(), fell), 0.f, 0.05f) << "stops, and does not drop through the field";
  EXPECT_FALSE(w.Active("/Canvas/LosePanel"));
  w.StepFor(2.0);
  EXPECT_TRUE(w.Active("/Canvas/LosePanel")) << "5 s after it fell";
  EXPECT_FALSE(w.Active("/Canvas/WinPanel"));
  EXPECT_FALSE(w.Runner().win);
}

TEST_F(RunnerTest, TheFieldsEdgesHoldTheRunner) {
  struct Case {
    glm::vec2 stick;
    int axis;     // 0 x, 2 z
    float bound;  // the edge it stops at
  };
  const vesk::PlayerController& r = w.Runner();
  // The bounds come from the live component, so they follow the scene's values. The far z edge has
  // no row because running that way meets the finish.
  const Case cases[] = {{{-1, 0}, 0, -r.maxX}, {{1, 0}, 0, r.maxX}, {{0, -1}, 2, -r.maxZ}};
  // One step's travel past the edge before the next step clamps it.
  const float slack = r.moveSpeed * 0.02f * 0.02f + 1e-3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    Place({0, 0.5f, -19});
    // Set again for each case: 3 s of pushing fits well inside 10, and a red light would eliminate
    // the runner.
    w.Doll().mytimer = 10;  // keep the light green
    w.Stick(c.stick);
    w.StepFor(3);
    EXPECT_FALSE(w.Runner().die);
    EXPECT_NEAR(Position()[c.axis], c.bound, slack);
    w.Stick({0, 0});
    w.Step(2);
  }
}

TEST_F(RunnerTest, TouchingTheFinishWinsOnceAndNothingEliminatesItAfterwards) {
  Place({0, 0.5f, 15});
  w.Stick({0, 1});
  ASSERT_TRUE(w.StepUntil([&] { return w.Runner().win; }, 2));
  w.Stick({0, 0});
  EXPECT_TRUE(w.Active("/WinEffect"));
  EXPECT_TRUE(w.Playing("win"));
  EXPECT_EQ(State(), "win");
  EXPECT_NEAR(w.Runner().transform().eulerAngles().y, 180.f, 1e-3f);
  // Red light and the end of the race no longer count.
  w.Ui().t = 0.01f;
  ASSERT_TRUE(WaitForRed());
  w.Stick({1, 0});
  w.Step(5);
  EXPECT_FALSE(w.Runner().die);
  w.StepFor(7);
  EXPECT_TRUE(w.Active("/Canvas/WinPanel"));
  EXPECT_FALSE(w.Active("/Canvas/LosePanel"));
  EXPECT_EQ(w.Runner().gameObject().FindChild("BloodEffect"), nullptr);
}

// Eliminated right in front of the finish, it slides into it: that is no longer a win.
TEST_F(RunnerTest, EliminatedNextToTheFinishItLosesOnly) {
  // Red comes first and the placing second, so the very first push counts as moving on red before
  // the finish is touched.
  ASSERT_TRUE(WaitForRed());
  Place({0, 0.5f, 16.6f});
  w.Stick({0, 1});
  w.Step();
  ASSERT_TRUE(w.Runner().die);
  w.StepFor(0.6);
  EXPECT_GT(Position().z, 16.8f) << "it reached the finish while sliding";
  EXPECT_FALSE(w.Runner().win);
  w.Stick({0, 0});
  // Well beyond the 5 s the lose panel takes after the fall, so a win panel arriving late would
  // show too.
  w.StepFor(8);
  EXPECT_TRUE(w.Active("/Canvas/LosePanel"));
  EXPECT_FALSE(w.Active("/Canvas/WinPanel"));
  EXPECT_FALSE(w.Active("/WinEffect"));
}

TEST_F(RunnerTest, StillOnTheFieldWhenTheTimeRunsOutIsElimination) {
  // Three frames' worth of time: two steps leave about 0.017 s, and two more take it below 0.
  w.Ui().t = 0.05f;
  w.Step(2);
  EXPECT_FALSE(w.Runner().die) << "time left";
  w.Step(2);
  EXPECT_TRUE(w.Runner().die);
  // Covers the half-second slide and the 5 s after the fall, 5.5 s together, with 0.2 s to spare.
  w.StepFor(5.7);
  EXPECT_TRUE(w.Active("/Canvas/LosePanel"));
}

}  // namespace
}  // namespace minigame_test
