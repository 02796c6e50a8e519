#include "support/test_world.h"

#include "engine/core/type_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using engine::Routine;
using testing_support::TestWorld;

namespace {

// Routines started, finished, stopped and started again many times, so that their frames and
// bookkeeping are reused: each round must behave like the first.
class Cycler : public engine::Behaviour {
  VESK_TYPE(Cycler, engine::Behaviour)
 public:
  std::vector<std::string> log;
  std::set<const void*> nestFrames;
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  Routine Leaf(int frames, std::string name) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    Mark(name);
  }
  Routine Nest() {
    int local = 0;  // lives in the frame across the waits below
    co_await Leaf(1, "leaf1");
    co_await Leaf(2, "leaf2");
    nestFrames.insert(&local);
    Mark("nest");
  }
  std::shared_ptr<int> token = std::make_shared<int>(0);
  Routine Waiter() {
    // Named, not a temporary inside the co_await: GCC 12 destroys such a capture twice.
    auto wait = engine::Until([held = token] { return *held > 0; });
    co_await wait;
    Mark("waiter");
  }
  Routine Counted(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame();
    Mark("counted");
  }
};

TEST(RoutineReuseTest, RestartedRoutinesRunLikeTheFirstTime) {
  engine::Register<Cycler>().Routine("Counted", &Cycler::Counted);
  TestWorld w{0.1};
  auto* c = &w.Make("C").AddComponent<Cycler>();
  const auto& token = c->token;
  engine::RoutineHandle previousNest{}, previousWaiter{};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    c->log.clear();
    const auto f0 = engine::Time::frameCount();
    const auto nest = c->StartRoutine(c->Nest());
    const auto waiter = c->StartRoutine(c->Waiter());
    c->StartRoutine("Counted", 1);
    // Handles of routines that have ended stay ended and stop nothing that reused their place.
    EXPECT_FALSE(w->routines().IsRunning(previousNest));
    EXPECT_FALSE(w->routines().IsRunning(previousWaiter));
    c->StopRoutine(previousNest);
    c->StopRoutine(previousWaiter);
    EXPECT_NE(nest, previousNest);
    EXPECT_TRUE(w->routines().IsRunning(nest));
    EXPECT_TRUE(w->routines().IsRunning(waiter));
    EXPECT_EQ(w->routines().count(), 3u);
    EXPECT_GT(token.use_count(), 1);  // held by the waiting predicate

    w.Step(3);
    auto at = [&](const char* what, std::int64_t frame) { return what + std::string("@") + std::to_string(f0 + frame); };
    EXPECT_EQ(c->log, (std::vector<std::string>{at("leaf1", 1), at("counted", 1), at("leaf2", 3), at("nest", 3)}));
    EXPECT_FALSE(w->routines().IsRunning(nest));
    // Stopped mid-wait: it never resumes and lets go of what its wait held.
    EXPECT_TRUE(w->routines().IsRunning(waiter));
    c->StopRoutine(waiter);
    EXPECT_FALSE(w->routines().IsRunning(waiter));
    EXPECT_EQ(w->routines().count(), 0u);
    EXPECT_EQ(token.use_count(), 1);  // only the behaviour's
    *token = 1;
    w.Step();
    EXPECT_EQ(c->log.size(), 4u);
    *token = 0;
    previousNest = nest;
    previousWaiter = waiter;
  }
  // Frames are reused: the nested routine keeps landing in the same few frames.
  EXPECT_LE(c->nestFrames.size(), 4u);
}

}  // namespace
