/*
 * Checks when routines and delayed calls run, stop and fail, frame by frame. Worlds use a fixed
 * frame time, so a wait in seconds maps to a known frame number; components log the frame at which
 * they reached a point, and tests compare those frames after stepping. Routines are started as
 * coroutine objects or by registered name, while delayed calls go by method name only. Errors
 * thrown inside either must end up in the captured log and leave other work running.
 */
#include "support/test_world.h"

#include "engine/core/type_builder.h"

#include <gtest/gtest.h>

using engine::Routine;
using testing_support::TestWorld;

namespace {

class Timed : public engine::Behaviour {
  VESK_TYPE(Timed, engine::Behaviour)
 public:
  std::vector<std::string> log;
  // Returns the frame of the first entry for this mark, or -1 if there is none. Including the "@"
  // makes the name match whole: "end" finds "end@3" and gives 3, but does not match "end-x@3".
  int frameOf(const std::string& what) const {
    for (const auto& l : log)
      if (l.rfind(what + "@", 0) == 0) return std::stoi(l.substr(what.size() + 1));
    return -1;
  }
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  Routine WaitScaled(double s) {
    Mark("begin");
    co_await engine::Seconds(s);
    Mark("end");
  }
  Routine WaitReal(double s) {
    co_await engine::RealSeconds(s);
    Mark("end");
  }
  Routine Inner() {
    Mark("inner-begin");
    co_await engine::NextFrame();
    Mark("inner-end");
  }
  Routine Outer() {
    Mark("outer-begin");
    co_await Inner();
    Mark("outer-after");
    co_await engine::NextFrame();
    Mark("outer-end");
  }
  // Has no end of its own, so it shows whether something stopped it: the number of ticks equals
  // the number of frames it was resumed in.
  Routine Forever() {
    for (;;) {
      co_await engine::NextFrame();
      Mark("tick");
    }
  }
  Routine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("routine failed");
  }
  // The exception leaves Throws through this co_await, so the Mark after it must not be reached.
  Routine ThrowsNested() {
    co_await Throws();
    Mark("never");
  }
  Routine Counted(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame();
    Mark("counted");
  }
};

struct RoutineTest : ::testing::Test {
  void SetUp() override {
    // Only these two can be started by name; the other routines are started from the object their
    // call returns.
    engine::Register<Timed>().Routine("Forever", &Timed::Forever).Routine("Counted", &Timed::Counted);
    t = &w.Make("T").AddComponent<Timed>();
  }
  TestWorld w{0.1};
  Timed* t;
};

TEST_F(RoutineTest, SecondsFollowScaledTime) {
  struct Case {
    float timeScale;
    double seconds;
    int endFrame;  // -1: never within 30 frames
  };
  // Frames of 0.1 s; the routine starts in frame 0 (before the first step).
  const Case cases[] = {{1.f, 0.3, 3}, {0.5f, 0.3, 6}, {0.f, 0.3, -1}, {1.f, 0.0, 1}, {0.f, 0.0, 1}, {2.f, 1.0, 5}};
  // At scale 0.5 a frame adds 0.05 s, so 0.3 s takes 6 frames; at scale 2 it adds 0.2 s, so 1 s
  // takes 5. A wait of zero still ends in frame 1, even with time stopped. The new world for each
  // case starts counting at frame 0.
  for (const auto& c : cases) {
    TestWorld fresh{0.1};
    auto& timed = fresh.Make("T").AddComponent<Timed>();
    engine::Time::SetTimeScale(c.timeScale);
    timed.StartRoutine(timed.WaitScaled(c.seconds));
    EXPECT_EQ(timed.frameOf("begin"), 0) << "the first step runs at once";
    fresh.Step(30);
    EXPECT_EQ(timed.frameOf("end"), c.endFrame) << "scale " << c.timeScale << " wait " << c.seconds;
  }
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScaleZero) {
  engine::Time::SetTimeScale(0.f);
  t->StartRoutine(t->WaitReal(0.25));
  // Two frames make 0.2 s, short of 0.25; the third reaches 0.3.
  w.Step(2);
  EXPECT_EQ(t->frameOf("end"), -1);
  w.Step();
  EXPECT_EQ(t->frameOf("end"), 3);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParent) {
  t->StartRoutine(t->Outer());
  // A nested routine runs at once up to its first wait, so both begin in frame 0 before any step.
  EXPECT_EQ(t->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
  w.Step(3);
  // The parent resumes in the frame its child ends, without losing one: inner-end and outer-after
  // are both in frame 1.
  EXPECT_EQ(t->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1", "outer-after@1",
                                              "outer-end@2"}));
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
  auto h = t->StartRoutine(t->Forever());
  w.Step(2);
  t->StopRoutine(h);
  w.Step(2);
  // Two ticks, from frames 1 and 2; frames 3 and 4 add none after the stop.
  EXPECT_EQ(t->log.size(), 2u);

  t->log.clear();
  t->StartRoutine("Forever");
  t->StartRoutine("Counted", 2);
  w.Step();
  t->StopRoutine("Forever");
  w.Step(3);
  // Both start in frame 4. Forever ticks once in frame 5 and is stopped, while Counted waits two
  // frames and ends in frame 6, so stopping by name leaves other routines alone.
  EXPECT_EQ(t->log, (std::vector<std::string>{"tick@5", "counted@6"}));

  t->log.clear();
  t->StartRoutine(t->Forever());
  t->StartRoutine(t->Forever());
  t->StopAllRoutines();
  w.Step(2);
  EXPECT_TRUE(t->log.empty());
  EXPECT_EQ(w->routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  t->StartRoutine(t->Forever());
  t->SetEnabled(false);
  w.Step(2);
  EXPECT_EQ(t->log.size(), 2u) << "a disabled component keeps its routines";
  // Switching off and on again with no step between is enough to end the routine; reactivation
  // does not bring it back.
  t->gameObject().SetActive(false);
  t->gameObject().SetActive(true);
  w.Step(2);
  EXPECT_EQ(t->log.size(), 2u) << "deactivating the object stopped them";
  EXPECT_EQ(w->routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesOfAParentDeactivatedAreStopped) {
  // The routine belongs to the child, while only the parent is deactivated.
  auto& child = w.Make("Child", &t->gameObject()).AddComponent<Timed>();
  child.StartRoutine(child.Forever());
  t->gameObject().SetActive(false);
  w.Step(2);
  EXPECT_TRUE(child.log.empty());
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  t->gameObject().SetActive(false);
  // The returned handle converts to false when nothing was started.
  EXPECT_FALSE(t->StartRoutine(t->Forever()));
  EXPECT_EQ(w.log().CountContaining({"/T", "inactive"}), 1);
  EXPECT_FALSE(t->StartRoutine("NoSuchRoutine"));
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithOneErrorAndOthersGoOn) {
  t->StartRoutine(t->ThrowsNested());
  t->StartRoutine(t->Forever());
  w.Step(3);
  // One failure gives one error, though it passed through two nested routines.
  EXPECT_EQ(w.log().errors().size(), 1u);
  EXPECT_EQ(w.log().CountContaining({"/T", "Timed", "routine", "routine failed"}), 1);
  EXPECT_EQ(t->frameOf("never"), -1);
  // All three entries are Forever's ticks, which the failure beside it did not disturb.
  EXPECT_EQ(t->log.size(), 3u);
  EXPECT_EQ(w->routines().count(), 1u);
}

TEST_F(RoutineTest, UntilWaitsForAPredicateFromTheNextFrameOn) {
  struct Waits : Timed {
    VESK_TYPE(Waits, Timed)
    bool open = true;
    Routine Run() {
      co_await engine::Until([this] { return open; });
      Mark("done");
    }
  };
  auto& wt = w.Make("W").AddComponent<Waits>();
  wt.StartRoutine(wt.Run());
  // The predicate is true from the beginning, yet Until still waits: it is first acted on in frame
  // 1, not during StartRoutine.
  EXPECT_EQ(wt.frameOf("done"), -1) << "never synchronously";
  w.Step();
  EXPECT_EQ(wt.frameOf("done"), 1);
}

TEST_F(RoutineTest, AWaitConditionThrowingAnythingEndsOnlyItsRoutine) {
  struct Waits : Timed {
    VESK_TYPE(Waits, Timed)
    Routine Run() {
      // The throw comes from the predicate, not from the routine's body, so it happens while the
      // engine is checking the wait.
      co_await engine::Until([]() -> bool { throw 3; });  // not a std::exception
      Mark("done");
    }
  };
  auto& wt = w.Make("W").AddComponent<Waits>();
  wt.StartRoutine(wt.Run());
  t->StartRoutine(t->Forever());
  EXPECT_NO_THROW(w.Step(2));
  EXPECT_EQ(wt.frameOf("done"), -1);
  EXPECT_EQ(w.log().CountContaining({"/W", "wait condition threw"}), 1);
  // The one routine left is Forever.
  EXPECT_EQ(w->routines().count(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  t->StartRoutine(t->Forever());
  engine::Destroy(t->gameObject());
  // The routine must be gone once the frames have run, although nothing stopped it explicitly.
  w.Step(3);
  EXPECT_EQ(w->routines().count(), 0u);
}

// ---- delayed calls -----------------------------------------------------------------------

// A routine started during a frame's own callbacks waits for the next frame: the frame's routine
// phase runs after OnUpdate and must not count the frame the wait began in.
TEST_F(RoutineTest, NextFrameStartedInsideAFrameResumesInTheNextOne) {
  struct Starter : Timed {
    VESK_TYPE(Starter, Timed)
    bool inStart = false;
    bool started = false;
    void OnStart() override {
      if (inStart) Begin();
    }
    void OnUpdate() override {
      if (!inStart && !started) Begin();
    }
    void Begin() {
      started = true;
      StartRoutine(WaitOneFrame());
    }
    Routine WaitOneFrame() {
      Mark("begin");
      co_await engine::NextFrame();
      Mark("end");
    }
  };
  for (bool inStart : {true, false}) {
    TestWorld fresh{0.1};
    auto& s = fresh.Make("S").AddComponent<Starter>();
    // Can be set after AddComponent because OnStart does not run until the first step.
    s.inStart = inStart;
    fresh.Step(3);
    SCOPED_TRACE(inStart ? "started in OnStart" : "started in OnUpdate");
    // Either way the start happens within frame 1, so the wait must end in frame 2 and not in
    // frame 1's own routine phase.
    ASSERT_EQ(s.frameOf("begin"), 1);
    EXPECT_EQ(s.frameOf("end"), 2);
  }
}

class Delayed : public engine::Behaviour {
  VESK_TYPE(Delayed, engine::Behaviour)
 public:
  // Frame numbers at which Fire ran, so tests can check both the timing and the number of calls.
  std::vector<std::int64_t> fired;
  void Fire() { fired.push_back(engine::Time::frameCount()); }
  // Exists to be refused: a delayed call has no argument to give it.
  void Takes(int) {}
  void Breaks() { throw 42; }  // not a std::exception
};

struct InvokeTest : ::testing::Test {
  void SetUp() override {
    engine::Register<Delayed>()
        .Method("Fire", &Delayed::Fire)
        .Method("Takes", &Delayed::Takes)
        .Method("Breaks", &Delayed::Breaks);
  }
  TestWorld w{0.1};
};

TEST_F(InvokeTest, FiresByNameOnScaledTimeEvenWhenInactive) {
  auto& d = w.Make("D").AddComponent<Delayed>();
  d.Invoke("Fire", 0.25);
  EXPECT_TRUE(d.IsInvoking("Fire"));
  d.gameObject().SetActive(false);
  w.Step(5);
  // With 0.1 s frames, 0.25 s is first passed in frame 3. Unlike a routine, the pending call
  // survives the deactivation.
  EXPECT_EQ(d.fired, (std::vector<std::int64_t>{3}));
  EXPECT_FALSE(d.IsInvoking("Fire"));
}

TEST_F(InvokeTest, RepeatingAndCancel) {
  auto& d = w.Make("D").AddComponent<Delayed>();
  d.InvokeRepeating("Fire", 0.1, 0.2);
  w.Step(5);
  // First due at 0.1 s, then every 0.2 s: 0.1, 0.3 and 0.5 s are frames 1, 3 and 5.
  EXPECT_EQ(d.fired, (std::vector<std::int64_t>{1, 3, 5}));
  d.CancelInvoke("Fire");
  w.Step(4);
  EXPECT_EQ(d.fired.size(), 3u);
}

TEST_F(InvokeTest, CancelledWhenItsComponentIsDestroyed) {
  auto& d = w.Make("D").AddComponent<Delayed>();
  d.Invoke("Fire", 0.2);
  engine::Destroy(d);
  w.Step(5);  // would crash or fire on freed memory if kept
  // The call is dropped silently; a destroyed component is not an error.
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(InvokeTest, ADelayedCallThrowingAnythingIsLoggedAndTheFrameGoesOn) {
  auto& d = w.Make("D").AddComponent<Delayed>();
  d.Invoke("Breaks", 0.1);
  // Due in the same frame as Breaks, so it shows that the exception does not cost other calls
  // their turn.
  d.Invoke("Fire", 0.1);
  EXPECT_NO_THROW(w.Step(2));
  EXPECT_EQ(d.fired, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(w.log().CountContaining({"/D", "Breaks", "threw"}), 1);
}

TEST_F(InvokeTest, UnknownOrArgumentMethodsAreRefused) {
  auto& d = w.Make("D").AddComponent<Delayed>();
  d.Invoke("Nope", 0.1);
  d.Invoke("Takes", 0.1);
  // Both are refused when Invoke is called, before any step: one name is unknown and the other
  // method takes a parameter.
  EXPECT_EQ(w.log().errors().size(), 2u);
  EXPECT_EQ(w.log().CountContaining({"Delayed", "Nope"}), 1);
}

// A repeating call keeps to its own schedule (first + n * rate) at frame times that do not
// divide the rate: re-arming from the frame's time would drift to one call every other frame.
TEST_F(InvokeTest, RepeatingKeepsItsRateAcrossFramesThatDoNotDivideIt) {
  TestWorld fresh{0.125};
  auto& d = fresh.Make("D").AddComponent<Delayed>();
  d.InvokeRepeating("Fire", 0, 0.2);
  fresh.Step(16);  // 2 s: calls due at 0, 0.2, ..., 2.0
  // The call due at 0 fires in frame 1. With 0.125 s frames, 0.2 s falls in frame 2 (0.25 s), 0.4
  // s in frame 4 (0.5 s) and 0.6 s in frame 5 (0.625 s), so gaps of one and two frames mix. Calls
  // due at 1.0 and 2.0 s land exactly on frames 8 and 16.
  EXPECT_EQ(d.fired, (std::vector<std::int64_t>{1, 2, 4, 5, 7, 8, 10, 12, 13, 15, 16}));
}

}  // namespace
