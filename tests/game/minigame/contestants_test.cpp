// The computer contestants with a seeded generator, and the follow camera.
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/minigame/camfollow.h"
#include "minigame_world.h"
#include "support/test_world.h"

#include <string>

namespace minigame_test {
namespace {

engine::Animator& Anim(vesk::aiplayer& c) { return *c.GetComponent<engine::Animator>(); }
// Copies the name into a string, so callers can keep and compare it after the animator changes
// state.
std::string State(vesk::aiplayer& c) { return std::string(Anim(c).currentStateName()); }

TEST(ContestantsTest, BeforeTheStartTheyIdleAndHaveDrawnTheirSpeed) {
  MiniWorld w;
  ASSERT_TRUE(w.Open(kRace));
  // One contestant's z serves for all, since they start on the same line.
  const float z = w.Contestants().front()->transform().position().z;
  w.StepFor(2);
  for (vesk::aiplayer* c : w.Contestants()) {
    EXPECT_GE(c->speed, 2.8f);
    EXPECT_LE(c->speed, 3.4f);
    const std::string s = State(*c);
    // Accepts idle1 to idle5: five characters, the prefix, and a last digit in range.
    EXPECT_TRUE(s.size() == 5 && s.rfind("idle", 0) == 0 && s[4] >= '1' && s[4] <= '5') << s;
    EXPECT_FLOAT_EQ(c->transform().position().z, z) << "nobody runs before the start";
  }
}

// Each red light: those chosen to fall keep their legs moving for 0.5-0.8 s, freeze, and are shot
// 0.8-1.5 s later; the rest freeze at once and stand still until green, then run faster.
TEST(ContestantsTest, AtARedLightOneInThreeFallsWithASeededGenerator) {
  // Summed over the three seeds, because the share of fallen in one small group can stray far from
  // a third.
  int fell = 0, stood = 0;
  for (std::uint64_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    MiniWorld w(1.0 / 60, seed);
    ASSERT_TRUE(w.Open(kRace));
    w.Tap("/Canvas/StartPanel/StartButton");
    // `animcor` is true during the red light and false on green, and the test takes its timing
    // from that.
    ASSERT_TRUE(w.StepUntil([&] { return w.Doll().animcor; }));
    // These references turn empty when a contestant is destroyed, which the last check relies on;
    // plain pointers would dangle.
    std::vector<engine::Ref<vesk::aiplayer>> all;
    std::vector<glm::vec3> at;
    for (vesk::aiplayer* c : w.Contestants()) {
      all.emplace_back(c);
      at.push_back(c->transform().position());
      EXPECT_GT(at.back().z, -20.f + 10.f) << "they ran on green";
    }
    // The waits fall between the phases. At 0.45 s, below 0.5, the chosen ones still move their
    // legs. At 0.85 s, past 0.8, all are frozen. At 2.45 s, past the latest shot at 0.8 + 1.5 =
    // 2.3, the falls have begun.
    w.StepFor(0.45);
    for (auto& c : all) EXPECT_FLOAT_EQ(Anim(*c).speed, c->isDead() ? 1.f : 0.f);
    w.StepFor(0.4);
    for (auto& c : all) EXPECT_FLOAT_EQ(Anim(*c).speed, 0.f) << "everyone frozen by 0.8 s";
    w.StepFor(1.6);
    for (std::size_t k = 0; k < all.size(); ++k) {
      vesk::aiplayer& c = *all[k];
      SCOPED_TRACE(k);
      EXPECT_EQ(c.GetComponent<engine::BoxCollider>()->isTrigger(), c.isDead());
      EXPECT_EQ(State(c).rfind("die", 0) == 0, c.isDead()) << State(c);
      EXPECT_EQ(c.gameObject().FindChild("BloodEffect") != nullptr, c.isDead());
      // Moving legs are animation only; even those chosen to fall must stay where the red light
      // caught them.
      EXPECT_NEAR(glm::distance(c.transform().position(), at[k]), 0.f, 0.02f) << "nobody moves on red";
      EXPECT_GE(c.speed, 3.f);
      EXPECT_LE(c.speed, 4.f);
      (c.isDead() ? fell : stood) += 1;
    }
    // Noted now, because the fallen cannot be asked once they have been removed.
    std::vector<bool> dead;
    for (auto& c : all) dead.push_back(c->isDead());
    ASSERT_TRUE(w.StepUntil([&] { return !w.Doll().animcor; }));
    w.StepFor(0.5);
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (dead[k]) continue;
      EXPECT_GT(all[k]->transform().position().z, at[k].z + 1.f) << "survivors run on at green";
    }
    // At least 0.45 + 0.4 + 1.6 + 0.5 + 5 = 7.95 s have then passed since the red light, not
    // counting the wait for green.
    w.StepFor(5);
    for (std::size_t k = 0; k < all.size(); ++k)
      EXPECT_EQ(static_cast<bool>(all[k]), !dead[k]) << "the fallen are removed 7 s after they fall";
  }
  EXPECT_GT(fell, 0);
  EXPECT_GT(stood, fell) << "about one in three falls";
}

TEST(ContestantsTest, OneThatTouchesTheFinishTurnsRoundAndStays) {
  MiniWorld w;
  ASSERT_TRUE(w.Open(kRace));
  w.Tap("/Canvas/StartPanel/StartButton");
  vesk::aiplayer& c = *w.Contestants().front();
  // Placed just short of the finish, so it runs into it by itself within the 2 s allowed.
  c.transform().SetPosition({c.transform().position().x, 0.5f, 15.5f});
  ASSERT_TRUE(w.StepUntil([&] { return c.hasWon(); }, 2));
  const glm::vec3 at = c.transform().position();
  EXPECT_NEAR(c.transform().eulerAngles().y, 180.f, 1e-3f);
  EXPECT_EQ(State(c), "idle2");
  w.StepFor(1);
  EXPECT_NEAR(glm::distance(c.transform().position(), at), 0.f, 0.05f);
  // Forces the time out. The 3 s that follow exceed the longest delay before a shot, 2.3 s, so a
  // late elimination would be seen.
  w.Ui().t = 0;
  w.StepFor(3);
  EXPECT_FALSE(c.isDead()) << "a finished contestant is safe from the time out";
}

TEST(ContestantsTest, TheTimeOutEliminatesEveryoneStillOnTheFieldEvenAfterThePlayerWon) {
  MiniWorld w;
  ASSERT_TRUE(w.Open(kRace));
  w.Tap("/Canvas/StartPanel/StartButton");
  // The player has to win first, so that the time out is tested with the race already decided for
  // them.
  w.Runner().transform().SetPosition({0, 0.5f, 16.9f});
  w.Stick({0, 1});
  ASSERT_TRUE(w.StepUntil([&] { return w.Runner().win; }, 2));
  w.Stick({0, 0});
  // Leaves a sliver of time so that the countdown runs out by itself within the next frames.
  w.Ui().t = 0.02f;
  w.Step(3);
  std::vector<engine::Ref<vesk::aiplayer>> all;
  for (vesk::aiplayer* c : w.Contestants()) {
    all.emplace_back(c);
    // The death is decided at the time out, although the falling animation comes later.
    EXPECT_TRUE(c->isDead());
  }
  w.StepFor(2.5);
  for (auto& c : all) EXPECT_EQ(State(*c).rfind("die", 0), 0u) << "always shot: the fall is already decided";
  // With the 2.5 s before, 9.5 s have passed, enough for a fall as late as 2.3 s and the 7 s until
  // removal.
  w.StepFor(7);
  for (auto& c : all) EXPECT_FALSE(c);
  EXPECT_FALSE(w.Runner().die);
}

TEST(CamFollowTest, EasesTowardsTheRunnerAtItsStartingOffset) {
  MiniWorld w(0.05);
  ASSERT_TRUE(w.Open(kRace));
  engine::Transform& cam = w.Find("Main Camera")->transform();
  auto* follow = w.Find("Main Camera")->GetComponent<vesk::camfollow>();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::visible());
  // Taken before the runner is moved, since the camera must keep the distance it had at the start.
  const glm::vec3 offset = cam.position() - w.Runner().transform().position();
  EXPECT_NEAR(glm::distance(offset, glm::vec3(0, 5.5f, -8)), 0.f, 1e-4f) << "as the scene placed them";
  auto& body = *w.Runner().thisRigidbody;
  body.SetIsKinematic(true);  // moved by hand here
  w.Runner().transform().SetPosition({4, 0.5f, -10});
  // Works out to (4, 6, -18): the runner's new place plus the offset (0, 5.5, -8).
  const glm::vec3 goal = glm::vec3(4, 0.5f, -10) + offset;
  for (double dt : {0.05, 0.1}) {
    SCOPED_TRACE(dt);
    const glm::vec3 before = cam.position();
    w->Step(dt);
    // Each frame covers the fraction speed * dt of the remaining way. Two frame lengths are tried
    // because a fixed fraction per frame would match only one of them.
    const float f = follow->speed * static_cast<float>(dt);
    EXPECT_NEAR(glm::distance(cam.position(), before + (goal - before) * f), 0.f, 1e-3f);
  }
  w.StepFor(5);
  EXPECT_NEAR(glm::distance(cam.position(), goal), 0.f, 1e-3f);
  w->Step(1.0 / 3);  // a frame longer than 1/speed does not overshoot
  EXPECT_NEAR(glm::distance(cam.position(), goal), 0.f, 1e-3f);
}

TEST(CamFollowTest, WithoutARunnerTheCameraStays) {
  vesk::RegisterGameMinigameTypes();
  testing_support::TestWorld w(0.1);
  auto& camera = w.Make("Camera");
  camera.transform().SetPosition({1, 2, 3});
  camera.AddComponent<vesk::camfollow>();
  w.Step(10);
  // Compared exactly, with no tolerance: without a runner the position must not be touched at all.
  EXPECT_EQ(camera.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace
}  // namespace minigame_test
