// The doll's cycles, its red light and its turning, at the frame rates a phone runs at.
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "minigame_world.h"

#include <cmath>
#include <string>

namespace minigame_test {
namespace {

float Yaw(const vesk::enemCtr& doll) { return doll.transform().eulerAngles().y; }

struct CycleSeen {
  int i = 0;
  float pitch = 0;
  double green = 0;   // seconds from the cycle's start to the red light
  double red = 0;     // seconds of red light
  float turn = 0;     // largest yaw change of one frame while turning back, degrees
  float facing = 0;   // lowest yaw while facing the field
  float turnFrom = 0; // the yaw the turn back started from
  float arrived = 0;  // the yaw when the next cycle began
};

// Runs `count` whole cycles after the start button and reports what each looked like.
std::vector<CycleSeen> RunCycles(MiniWorld& w, int count) {
  std::vector<CycleSeen> seen;
  vesk::enemCtr& doll = w.Doll();
  const double dt = w.frame();
  double clock = 0, cycleStart = 0, redStart = 0;
  bool wasFirst = doll.firsttime, wasRed = doll.animcor, wasTurning = doll.startturn;
  if (doll.firsttime) {  // the first cycle began in the start button's frame
    seen.push_back({doll.i, w.Sound("enem")->pitch(), 0, 0, 0, 360, 0, 0});
    cycleStart = -dt;
  }
  while (static_cast<int>(seen.size()) <= count && clock < 200) {
    const float before = Yaw(doll);
    w.Step();
    clock += dt;
    const float after = Yaw(doll);
    if (doll.firsttime && !wasFirst) {
      if (!seen.empty()) seen.back().arrived = before;
      seen.push_back({});
      seen.back().i = doll.i;
      seen.back().pitch = w.Sound("enem")->pitch();
      seen.back().facing = 360;
      cycleStart = clock - dt;  // the cycle began within this frame's step
    }
    if (seen.empty()) continue;
    CycleSeen& c = seen.back();
    if (doll.animcor && !wasRed) {
      c.green = clock - dt - cycleStart;
      redStart = clock - dt;
    }
    if (doll.animcor && !doll.startturn) c.facing = std::min(c.facing, after);
    if (doll.startturn && !wasTurning) c.turnFrom = before;
    if (wasTurning && doll.startturn) c.turn = std::max(c.turn, after - before);
    if (!doll.animcor && wasRed) c.red = clock - dt - redStart;
    wasFirst = doll.firsttime;
    wasRed = doll.animcor;
    wasTurning = doll.startturn;
  }
  seen.pop_back();  // the cycle that had only begun
  return seen;
}

TEST(DollTest, CyclesFollowTheTableAtThirtyAndSixtyFramesPerSecond) {
  struct Row {
    int i;
    float pitch;
    double green;  // seconds
    float speed;   // degrees per second
  };
  const Row table[] = {
      {1, 1.0f, 4.7, 75},        {2, 1.2f, 4.7 / 1.2, 150}, {3, 1.4f, 4.7 / 1.4, 225}, {4, 1.6f, 4.7 / 1.6, 300},
      {5, 1.8f, 4.7 / 1.8, 375}, {5, 2.0f, 2.35, 375},      {5, 2.0f, 2.35, 375},
  };
  for (double fps : {30.0, 60.0}) {
    SCOPED_TRACE(fps);
    MiniWorld w(1.0 / fps);
    ASSERT_TRUE(w.Open(kRace));
    EXPECT_FALSE(w.Playing("enem")) << "silent before the start button";
    w.Tap("/Canvas/StartPanel/StartButton");
    const double dt = 1.0 / fps;
    const std::vector<CycleSeen> seen = RunCycles(w, 7);
    ASSERT_EQ(seen.size(), 7u);
    for (std::size_t n = 0; n < seen.size(); ++n) {
      SCOPED_TRACE("cycle " + std::to_string(n + 1));
      const Row& row = table[n];
      const CycleSeen& c = seen[n];
      EXPECT_EQ(c.i, row.i);
      EXPECT_NEAR(c.pitch, row.pitch, 1e-5f);
      EXPECT_NEAR(c.green, row.green, dt + 1e-6);
      EXPECT_NEAR(c.turn, row.speed * dt, 0.01) << "turning speed";
      // Facing the field: down to 181 or less, by less than one frame's turn.
      EXPECT_LE(c.facing, 181.f);
      EXPECT_GT(c.facing, 181.f - row.speed * dt - 0.01f);
      // The red light lasts 4.5 s and the turn back from where it faced to 349.
      EXPECT_NEAR(c.red, 4.5 + (349.0 - c.turnFrom) / row.speed, 3 * dt);
      EXPECT_GE(c.arrived, 349.f);
      EXPECT_LT(c.arrived, 360.f);
    }
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
  }
}

// A turn back that would carry the yaw past 360 in one frame arrives instead of wrapping round to
// a few degrees and spinning a whole extra turn.
TEST(DollTest, NoFrameCanCarryTheTurnBackPastItsArrival) {
  struct Case {
    float yaw;
    int i;
    double frame;  // seconds
  };
  const Case cases[] = {
      {348.f, 5, 1.0 / 30},  // 12.5 degrees: 360.5
      {347.6f, 5, 1.0 / 30}, // exactly onto 360.1
      {348.9f, 4, 1.0 / 20}, // 15 degrees
      {345.f, 5, 1.0 / 3},   // the longest frame the clock allows
      {340.f, 5, 1.0 / 60},  // an ordinary frame stays short of 349
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    MiniWorld w(c.frame);
    ASSERT_TRUE(w.Open(kRace));
    w.Tap("/Canvas/StartPanel/StartButton");
    vesk::enemCtr& doll = w.Doll();
    doll.i = c.i;
    doll.mytimer = 0;
    doll.endcount = doll.animcor = doll.startturn = true;
    doll.transform().SetEulerAngles({0, c.yaw, 0});
    const float expected = c.yaw + static_cast<float>(c.frame) * 75.f * static_cast<float>(c.i);
    w.Step();
    if (expected < 349.f) {
      EXPECT_NEAR(Yaw(doll), expected, 1e-3f);
      EXPECT_TRUE(doll.startturn);
      continue;
    }
    EXPECT_FALSE(doll.startturn) << "arrived in this frame";
    EXPECT_FALSE(doll.animcor);
    EXPECT_GE(Yaw(doll), 349.f);
    EXPECT_LT(Yaw(doll), 360.f);
    w.Step();
    EXPECT_TRUE(doll.firsttime) << "and the next cycle has begun";
    EXPECT_FALSE(doll.animcor);
  }
}

TEST(DollTest, StartingYawAndAZeroFirstSong) {
  struct Case {
    const char* name;
    float startYaw;
    float mytimer;
    float facingMax;     // the yaw while facing is at most this
    float facingMin;     // and at least this
    double red;          // seconds of the first red light
  };
  const double dt = 1.0 / 60;
  const Case cases[] = {
      {"from 0 it turns through 179", 0.f, 4.7f, 181.f, 181.f - 75.f / 60.f, 4.5 + 168.0 / 75},
      {"between 0 and 181 it does not turn", 90.f, 4.7f, 90.01f, 89.99f, 4.5 + (349.0 - 90) / 75},
      {"a song of 0 turns red at once", 0.f, 0.f, 181.f, 181.f - 75.f / 60.f, 4.5 + 168.0 / 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniWorld w(dt);
    ASSERT_TRUE(w.Open(kRace));
    vesk::enemCtr& doll = w.Doll();
    doll.transform().SetEulerAngles({0, c.startYaw, 0});
    doll.mytimer = c.mytimer;
    w.Tap("/Canvas/StartPanel/StartButton");
    if (c.mytimer == 0) {
      EXPECT_TRUE(doll.animcor) << "red on the first frame after the start button";
      EXPECT_TRUE(w.Active("/Lamps/Red"));
      EXPECT_FALSE(w.Active("/Lamps/Green"));
    } else {
      EXPECT_FALSE(doll.animcor);
      EXPECT_TRUE(w.Active("/Lamps/Green"));
      EXPECT_FALSE(w.Active("/Lamps/Red"));
      ASSERT_TRUE(w.StepUntil([&] { return doll.animcor; }));
    }
    double red = 0;
    float lowest = 360, highest = 0;
    while (doll.animcor && red < 20) {
      if (!doll.startturn) {
        lowest = std::min(lowest, Yaw(doll));
        highest = std::max(highest, Yaw(doll));
      }
      w.Step();
      red += dt;
    }
    EXPECT_LE(lowest, c.facingMax);
    EXPECT_GE(lowest, c.facingMin);
    EXPECT_NEAR(red, c.red, 3 * dt);
    EXPECT_GE(Yaw(doll), 349.f);
  }
}

TEST(DollTest, SearchPlaysOneAndAHalfSecondsIntoTheRedLight) {
  MiniWorld w;
  ASSERT_TRUE(w.Open(kRace));
  w.Doll().mytimer = 0;
  w.Tap("/Canvas/StartPanel/StartButton");
  EXPECT_TRUE(w.Playing("enem"));
  EXPECT_FALSE(w.Playing("search"));
  w.StepFor(1.45);
  EXPECT_FALSE(w.Playing("search"));
  w.StepFor(0.1);
  EXPECT_TRUE(w.Playing("search"));
  EXPECT_FALSE(w.Doll().startturn);
  w.StepFor(2.9);
  EXPECT_FALSE(w.Doll().startturn);
  w.StepFor(0.1);
  EXPECT_TRUE(w.Doll().startturn) << "3 s after the search";
}

TEST(RaceTimerTest, ShowsWholeSecondsDownToZeroAndKeepsFalling) {
  MiniWorld w(0.25);
  ASSERT_TRUE(w.Open(kRace));
  vesk::UiManager& ui = w.Ui();
  EXPECT_FLOAT_EQ(ui.t, 65.f);
  EXPECT_FALSE(ui.startcount);
  w.Step(4);
  EXPECT_FLOAT_EQ(ui.t, 65.f) << "nothing counts before the start button";
  w.Tap("/Canvas/StartPanel/StartButton");
  EXPECT_TRUE(ui.startcount);
  EXPECT_FALSE(w.Playing("start"));
  EXPECT_FALSE(w.Active("/Canvas/StartPanel"));
  EXPECT_TRUE(w.Active("/Canvas/GameplayPanel"));
  const engine::Text& shown = *ui.timershow;
  EXPECT_EQ(shown.text(), "64") << "65 less one frame, the fraction dropped";
  // Each row: t = 65 - 0.25 - after.
  struct Seen {
    double after;  // seconds after the start frame
    const char* text;
  };
  const Seen expected[] = {{0.75, "64"}, {1.0, "63"}, {63.5, "1"}, {64.0, "0"}, {64.75, "0"}, {70.0, "0"}};
  double elapsed = 0;
  for (const Seen& e : expected) {
    w.StepFor(e.after - elapsed);
    elapsed = e.after;
    SCOPED_TRACE(e.after);
    EXPECT_EQ(shown.text(), e.text);
  }
  EXPECT_NEAR(ui.t, 65 - 70.25, 1e-3) << "the time itself keeps falling below 0";
}

}  // namespace
}  // namespace minigame_test
