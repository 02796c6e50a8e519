// Waits end on the frame the sum of the frame times reaches them, at any frame rate.
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Waiter : public engine::Behaviour {
  VESK_TYPE(Waiter, engine::Behaviour)
 public:
  std::int64_t resumed = -1;  // frame the routine's wait ended in
  std::int64_t fired = -1;    // frame the delayed call ran in
  int ticks = 0;              // repeated calls so far

  engine::Routine Wait(double seconds) {
    co_await engine::Seconds(seconds);
    resumed = engine::Time::frameCount();
  }
  void Fire() { fired = engine::Time::frameCount(); }
  void Tick() { ++ticks; }
};

TEST(Clock, WaitsEndOnTheFrameTheFrameTimesAddUpToThem) {
  engine::Register<Waiter>().Method("Fire", &Waiter::Fire).Method("Tick", &Waiter::Tick);
  struct Case {
    double frame;    // seconds
    double wait;     // seconds
    int frames;      // after which the sum of frame times is the wait
  };
  const Case cases[] = {
      {1.0 / 30, 1.0, 30}, {1.0 / 50, 1.0, 50},  {1.0 / 60, 1.0, 60}, {0.13, 0.13, 1},
      {0.13, 1.3, 10},     {1.0 / 50, 0.02, 1}, {1.0 / 60, 0.5, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " s frames, " << c.wait << " s wait");
    testing_support::TestWorld w(c.frame);
    auto& waiter = w.Make("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Wait(c.wait));
    waiter.Invoke("Fire", c.wait);
    // One call per frame, every frame: the rate is the frame time.
    waiter.InvokeRepeating("Tick", c.frame, c.frame);
    for (int f = 1; f <= 3 * c.frames; ++f) {
      w.Step();
      EXPECT_EQ(waiter.ticks, f) << "frame " << f;
      if (f == c.frames) {
        EXPECT_NEAR(engine::Time::timeAsDouble(), c.wait, 1e-12);
      }
    }
    EXPECT_EQ(waiter.resumed, c.frames);
    EXPECT_EQ(waiter.fired, c.frames);
  }
}

TEST(Clock, ScaledAndUnscaledTimesSumTheirOwnDeltas) {
  testing_support::TestWorld w(0.02);
  engine::Time::SetTimeScale(0.5f);
  w.Step(100);
  EXPECT_NEAR(engine::Time::timeAsDouble(), 1.0, 1e-12);
  EXPECT_NEAR(engine::Time::unscaledTime(), 2.f, 1e-6f);
  EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 2.0, 1e-12);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.02f);
  // A stall counts as the maximum frame time in game time, and fully in real time.
  w.StepSeconds(2.0);
  EXPECT_NEAR(engine::Time::timeAsDouble(), 1.0 + 0.5 * static_cast<double>(engine::Time::maximumDeltaTime()), 1e-9);
  EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 4.0, 1e-12);
  engine::Time::SetTimeScale(1.f);
}

}  // namespace
