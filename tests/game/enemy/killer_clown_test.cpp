#include "clown_world.h"
#include "engine/core/hook.h"
#include "engine/core/type_info.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>

namespace clown_test {
namespace {

using vesk::ClownAIState;

float Flat(glm::vec3 d) { return glm::length(glm::vec2(d.x, d.z)); }

// What the first frame makes of the stored difficulty, for the clown, the light and the objects
// that exist only outside the baby difficulties. The scene's values are 5, 5, ordered, light 1/10.
TEST(KillerClownDifficulty, EachStoredValueTunesClownLightAndBabyObjects) {
  struct Case {
    int stored;  // < -100: no key
    bool sees;
    bool colliders;
    float chaseDistance;
    float chaseSpeed;
    bool random;
    float intensity;
    float range;
    bool babyPropKept;
  };
  const Case cases[] = {
      {-200, false, false, 5, 5, false, 1.8f, 45, false},  // missing reads 0
      {0, false, false, 5, 5, false, 1.8f, 45, false},
      {1, false, false, 5, 5, false, 1.8f, 45, false},
      {2, true, true, 14, 3.0f, false, 1.8f, 36, true},
      {3, true, true, 18, 3.6f, false, 1.4f, 27, true},
      {4, true, true, 23, 4.5f, true, 1.4f, 18, true},
      {5, true, true, 5, 5, false, 1, 10, true},
      {-1, true, true, 5, 5, false, 1, 10, false},  // a foreign value is still "1 or less" for the props
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ClownWorld w(c.stored);
    w.light->intensity = 1;
    w.light->range = 10;
    w.Start();
    EXPECT_EQ(w.clown->canSeePlayer, c.sees);
    EXPECT_EQ(w.collider->enabled(), c.colliders);
    EXPECT_FLOAT_EQ(w.clown->chaseDistance, c.chaseDistance);
    EXPECT_FLOAT_EQ(w.clown->chaseSpeed, c.chaseSpeed);
    EXPECT_EQ(w.clown->randomWPs, c.random);
    EXPECT_FLOAT_EQ(w.light->intensity, c.intensity);
    EXPECT_FLOAT_EQ(w.light->range, c.range);
    EXPECT_EQ(w.babyOnly->activeSelf(), c.babyPropKept);
    EXPECT_FLOAT_EQ(w.clown->walkSpeed, 3.5f) << "never changed by difficulty";
  }
}

TEST(KillerClownStart, JumpsOntoARandomWaypointAndHandsThePlayerItsController) {
  ClownWorld w(0);
  w.controller->SetEnabled(false);
  w.clown->gameObject().SetActive(true);
  EXPECT_TRUE(w.controller->enabled()) << "enabled when the clown is created";
  w.Step();
  // Found standing on its waypoint, the first decision already chose the next one (the agent
  // has moved it a frame's walk since).
  const int n = static_cast<int>(w.waypointTransforms.size());
  const int at = (w.clown->currentWPIndex + n - 1) % n;
  EXPECT_LT(Flat(w.ClownPosition() - w.waypointTransforms[static_cast<std::size_t>(at)]->position()), 0.05f);
  EXPECT_EQ(w.clown->player.get(), &w.player->transform());
}

// Route length against chaseDistance at the boundary, measured the way the clown measures it.
TEST(KillerClownDetection, ARouteExactlyChaseDistanceLongStartsAChase) {
  struct Case {
    float slack;  // chaseDistance minus the route's length
    bool chases;
  };
  for (const Case c : {Case{0.f, true}, Case{-0.05f, false}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.slack);
    ClownWorld w(2);
    w.Start();
    w.PlacePlayer(w.ClownPosition() + glm::vec3(0, 0, 6));
    w.clown->chaseSpeed = 0;  // it stands where it was measured
    w.agent->speed = 0;
    w.Step();
    engine::NavMeshPath route;
    ASSERT_TRUE(w.agent->CalculatePath(w.player->transform().position(), route));
    float length = 0;
    for (std::size_t i = 1; i < route.corners().size(); ++i) length += glm::distance(route.corners()[i - 1], route.corners()[i]);
    w.clown->chaseDistance = length + c.slack;
    w.clown->walkSpeed = 0;
    EXPECT_EQ(w.clown->CanChasePlayer(), c.chases);
    w.Step();
    EXPECT_EQ(w.clown->State(), c.chases ? ClownAIState::Chase : ClownAIState::Idle);
  }
}

TEST(KillerClownDetection, APartialRouteNeverStartsAChaseHoweverCloseThePlayerStands) {
  ClownWorld w(2, {{6.5f, 0, 10}, {6.5f, 0, 6}}, /*pen=*/true);
  w.Start();
  w.clown->chaseDistance = 1000;
  w.PlacePlayer({10, 0, 10});  // inside the closed pen, a few metres from the clown's walk
  for (int i = 0; i < 250; ++i) {
    w.Step();
    ASSERT_EQ(w.clown->State(), ClownAIState::Idle) << "frame " << i;
  }
  EXPECT_FALSE(w.clown->isPlayerDead);
}

TEST(KillerClownDetection, AtTheBabyDifficultiesItNeverChasesEvenBesideThePlayer) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    ClownWorld w(level);
    w.Start();
    w.clown->chaseDistance = 1000;
    for (int i = 0; i < 150; ++i) {
      w.PlacePlayer(w.ClownPosition() + glm::vec3(0.5f, 0, 0));
      w.Step();
      ASSERT_EQ(w.clown->State(), ClownAIState::Idle) << "frame " << i;
    }
    EXPECT_FALSE(w.clown->isPlayerDead);
    EXPECT_FLOAT_EQ(w.agent->speed, 3.5f);
  }
}

TEST(KillerClownPatrol, OrderedWaypointsRunRoundAndWrapToTheFirst) {
  ClownWorld w(0);
  w.Start();
  std::vector<int> order{w.clown->currentWPIndex};
  w.StepUntil(
      [&] {
        if (w.clown->currentWPIndex != order.back()) order.push_back(w.clown->currentWPIndex);
        return order.size() >= 7;
      },
      60);
  ASSERT_EQ(order.size(), 7u);
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 4) << i;
  EXPECT_FLOAT_EQ(w.agent->speed, 3.5f);
  EXPECT_EQ(w.animator->currentStateName(), "Walk");
}

TEST(KillerClownPatrol, AfterAChaseItReturnsToTheWaypointItWasHeadingFor) {
  ClownWorld w(2);
  w.PlacePlayer({14, 0, -14});
  w.Start();
  w.clown->chaseDistance = 4;
  w.clown->chaseSpeed = 0.5f;  // slow: the player gets away
  w.Step(20);
  const int heading = w.clown->currentWPIndex;
  const engine::Transform* interrupted = w.clown->target.get();
  w.PlacePlayer(w.ClownPosition() + glm::vec3(2.5f, 0, 0));
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  EXPECT_EQ(w.clown->target.get(), &w.player->transform());
  EXPECT_EQ(w.animator->currentStateName(), "Running");
  EXPECT_FLOAT_EQ(w.agent->speed, 0.5f);
  w.Step(10);
  w.PlacePlayer({14, 0, -14});
  w.Step();
  EXPECT_EQ(w.clown->State(), ClownAIState::Idle);
  EXPECT_EQ(w.clown->currentWPIndex, heading);
  EXPECT_EQ(w.clown->target.get(), interrupted);
  EXPECT_FLOAT_EQ(w.agent->speed, 3.5f);
  EXPECT_FALSE(w.scream->isPlaying()) << "patrol stops the scream";
}

TEST(KillerClownPatrol, RandomWaypointsMayRepeatAndLeaveTheOrderedIndexAlone) {
  ClownWorld w(4, {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}});
  w.PlacePlayer({14, 0, 14});
  w.Start();
  const int index = w.clown->currentWPIndex;
  int repeats = 0;
  std::vector<int> drawn(3, 0);
  const engine::Transform* last = w.clown->target.get();
  for (int i = 0; i < 60; ++i) {
    w.clown->ChooseNextWP();
    const engine::Transform* t = w.clown->target.get();
    if (t == last) ++repeats;
    for (std::size_t k = 0; k < 3; ++k) drawn[k] += t == w.waypointTransforms[k];
    last = t;
    EXPECT_EQ(w.agent->destination().x, t->position().x);
  }
  EXPECT_GT(repeats, 0) << "the same waypoint may come again";
  for (int n : drawn) EXPECT_GT(n, 0);
  EXPECT_EQ(w.clown->currentWPIndex, index);
}

// Warning source: on for 3 s, off for 6 s, over and over while the clown patrols (each wait
// ends on the first frame past it, so a cycle may run a frame or two long).
TEST(KillerClownWarning, CyclesThreeSecondsOnAndSixOff) {
  ClownWorld w(0);
  w.Start();  // the first patrol frame starts the first cycle
  ASSERT_TRUE(w.warning->enabled());
  std::vector<int> runs;  // frames per on or off stretch, starting with the first on stretch
  bool on = true;
  int frames = 1;
  for (int i = 0; i < 40 * 50; ++i) {
    w.Step();
    if (w.warning->enabled() == on) {
      ++frames;
      continue;
    }
    runs.push_back(frames);
    on = !on;
    frames = 1;
  }
  ASSERT_GE(runs.size(), 8u);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const double seconds = runs[i] * ClownWorld::kFrame;
    const double want = i % 2 == 0 ? 3.0 : 6.0;
    EXPECT_NEAR(seconds, want, 0.05) << (i % 2 == 0 ? "on" : "off") << " stretch " << i / 2;
  }
}

TEST(KillerClownWarning, AChaseSilencesItAtOnceAndNoNewCycleStartsUntilPatrol) {
  ClownWorld w(2);
  w.PlacePlayer({14, 0, 14});
  w.Start();
  w.clown->chaseDistance = 4;
  w.clown->chaseSpeed = 0;
  ASSERT_TRUE(w.warning->enabled());
  w.PlacePlayer(w.ClownPosition() + glm::vec3(2.5f, 0, 0));
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  EXPECT_FALSE(w.warning->enabled());
  w.StepSeconds(12);
  EXPECT_FALSE(w.warning->enabled()) << "the cycle's end does not restart it during a chase";
  EXPECT_FALSE(w.clown->iswarning_sound);
}

// A 2.5 s scream and a 2 s check: it is replayed only when it has stopped.
TEST(KillerClownScream, RestartsOnlyWhenStopped) {
  ClownWorld w(2);
  w.clip = engine::AudioClip::FromSamples("scream", std::vector<float>(20000, 0.1f), 1, 8000);
  w.scream->clip = w.clip.get();
  w.PlacePlayer({14, 0, 14});
  w.Start();
  w.clown->chaseDistance = 6;
  w.clown->chaseSpeed = 0;
  w.PlacePlayer(w.ClownPosition() + glm::vec3(3, 0, 0));
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  struct Sample {
    double at;  // seconds after the first chase frame
    bool playing;
  };
  // Started at 0; still playing at the 2 s check (left alone), ends at 2.5; replayed at 4.
  const Sample samples[] = {{0.1, true}, {2.2, true}, {3.0, false}, {3.9, false}, {4.2, true}, {6.2, true}};
  double now = 0;
  for (const Sample& s : samples) {
    w.StepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(w.scream->isPlaying(), s.playing) << "at " << s.at << " s";
  }
}

engine::Hook<>& FailedHook(ZENKTOOLS::LevelManagement::Level& level) {
  const engine::FieldInfo* f = level.GetType().FindField("onLevelFailed");
  return *static_cast<engine::Hook<>*>(f->address(static_cast<engine::Object*>(&level)));
}

TEST(KillerClownCatch, TheAttackRunsTheGameOverAndNothingIsDecidedUntilRevive) {
  ClownWorld w(2);
  w.PlacePlayer({14, 0, 14});
  w.Start();
  int failed = 0;
  FailedHook(*w.level).AddListener([&] { ++failed; });
  w.clown->chaseDistance = 30;
  w.Step();
  EXPECT_FALSE(w.animator->applyRootMotion) << "the agent moves it while it runs";
  ASSERT_TRUE(w.StepUntil([&] { return w.clown->isPlayerDead; }, 20));
  w.Step();
  EXPECT_TRUE(w.animator->applyRootMotion) << "back on once the running state is left";
  EXPECT_EQ(w.clown->State(), ClownAIState::Reach);
  EXPECT_LE(glm::distance(w.ClownPosition(), w.player->transform().position()), 1.f + 3.0f / 50 * 2);
  EXPECT_EQ(w.animator->currentStateName(), "ComboAttack_02");
  w.scream->Stop();
  w.StepSeconds(3);  // the whole attack clip
  EXPECT_FALSE(w.controlsRoot->activeSelf());
  EXPECT_FALSE(w.controller->enabled());
  EXPECT_TRUE(w.blood[0]->activeSelf());
  EXPECT_TRUE(w.blood[1]->activeSelf());
  EXPECT_TRUE(w.gameOver->activeSelf());
  EXPECT_EQ(failed, 1);
  // The camera looks at the clown's head.
  const engine::Transform& cam = w.player->GetChild(0)->transform();
  const glm::vec3 toHead = glm::normalize(w.clown->gameObject().GetChild(1)->transform().position() - cam.position());
  EXPECT_GT(glm::dot(cam.forward(), toHead), 0.999f);

  // Caught: no decisions, no sound, whatever the player does.
  w.PlacePlayer({0, 0, 0});
  const engine::Transform* target = w.clown->target.get();
  w.StepSeconds(5);
  EXPECT_TRUE(w.clown->isPlayerDead);
  EXPECT_EQ(w.clown->target.get(), target);
  EXPECT_FALSE(w.scream->isPlaying());
  EXPECT_FALSE(w.warning->enabled());
  EXPECT_EQ(w.animator->currentStateName(), "ComboAttack_02");

  w.clown->Revive();
  w.Step();
  EXPECT_EQ(w.clown->State(), ClownAIState::Chase) << "the player, some way off, is within chaseDistance";
  EXPECT_EQ(w.animator->currentStateName(), "Running");
}

// A route that ended at a waypoint sends the chase there; reaching that waypoint is no catch.
TEST(KillerClownCatch, TheCatchIsMeasuredToThePlayerNotToTheWaypointAChaseWasSentTo) {
  ClownWorld w(2);
  w.PlacePlayer({14, 0, 14});
  w.Start();
  w.clown->chaseDistance = 8;
  w.clown->chaseSpeed = 0;
  w.PlacePlayer(w.ClownPosition() + glm::vec3(5, 0, 0));
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  // As ChooseNextWP does after a partial path: the target becomes a waypoint, here the very
  // spot the clown stands on.
  w.waypointTransforms[0]->SetPosition(w.ClownPosition());
  w.clown->target = w.waypointTransforms[0];
  w.Step(5);
  EXPECT_FALSE(w.clown->isPlayerDead);
  EXPECT_EQ(w.clown->State(), ClownAIState::Chase);
}

TEST(KillerClownRespawn, JumpsToARandomWaypointKeepingTheChaseAndCaughtFlags) {
  ClownWorld w(0, {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}, {0, 0, 0}});
  w.Start();
  w.clown->isPlayerDead = true;
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 40; ++i) {
    w.clown->RespawnClown();
    const int k = w.clown->currentWPIndex;
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 5);
    ++seen[static_cast<std::size_t>(k)];
    EXPECT_LT(Flat(w.ClownPosition() - w.waypointTransforms[static_cast<std::size_t>(k)]->position()), 1e-4f)
        << "the agent sets it on the mesh surface, straight below or above";
  }
  for (int n : seen) EXPECT_GT(n, 0) << "every waypoint is drawn";
  EXPECT_TRUE(w.clown->isPlayerDead);
  EXPECT_TRUE(w.agent->enabled());
}

}  // namespace
}  // namespace clown_test
