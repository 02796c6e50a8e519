#include "clown_world.h"
#include "game/enemy/chase_heartbeat.h"

namespace clown_test {
namespace {

using vesk::ClownAIState;

struct Heartbeat {
  explicit Heartbeat(ClownWorld& w) {
    clip = engine::AudioClip::FromSamples("heartbeat", std::vector<float>(7200, 0.1f), 1, 8000);  // 0.9 s
    auto& o = w.world->CreateGameObject("Heartbeat");
    source = &o.AddComponent<engine::AudioSource>();
    source->clip = clip.get();
    source->loop = true;
    source->playOnEnable = false;
    beat = &o.AddComponent<vesk::ChaseHeartbeat>();
    beat->clown = w.clown;
  }
  std::unique_ptr<engine::AudioClip> clip;
  engine::AudioSource* source = nullptr;
  vesk::ChaseHeartbeat* beat = nullptr;
};

// Patrol is silent; each chase plays it, for longer than one loop; getting away or being
// caught stops it at once.
TEST(ChaseHeartbeat, PlaysOnlyWhileTheClownChases) {
  ClownWorld w(2);
  Heartbeat h(w);
  EXPECT_EQ(h.beat->heartbeat.get(), h.source) << "the source on its own object";
  w.PlacePlayer({14, 0, -14});
  w.Start();
  w.clown->chaseDistance = 4;
  w.clown->chaseSpeed = 0.5f;  // slow: the player can get away
  w.Step(20);
  ASSERT_EQ(w.clown->State(), ClownAIState::Idle);
  EXPECT_FALSE(h.source->isPlaying());

  w.PlacePlayer(w.ClownPosition() + glm::vec3(2.5f, 0, 0));
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  EXPECT_TRUE(h.source->isPlaying());
  w.StepSeconds(1.5);
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  EXPECT_TRUE(h.source->isPlaying()) << "it loops through the chase";

  w.PlacePlayer({14, 0, -14});
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Idle);
  EXPECT_FALSE(h.source->isPlaying()) << "the chase ended";

  // A second chase that ends in the catch.
  w.clown->chaseDistance = 30;
  w.clown->chaseSpeed = 5;
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  EXPECT_TRUE(h.source->isPlaying());
  ASSERT_TRUE(w.StepUntil([&] { return w.clown->State() == ClownAIState::Reach; }, 20));
  w.Step();
  EXPECT_FALSE(h.source->isPlaying()) << "caught";
}

// A chase it cannot hear about stays silent: no clown, an inactive clown, or the heartbeat
// component itself switched off mid-chase.
TEST(ChaseHeartbeat, SilentWithoutALiveClownOrWhenSwitchedOff) {
  ClownWorld w(2);
  Heartbeat h(w);
  w.PlacePlayer({2, 0, -12});
  w.Start();
  w.clown->chaseDistance = 30;
  w.clown->chaseSpeed = 0.1f;
  w.Step();
  ASSERT_EQ(w.clown->State(), ClownAIState::Chase);
  ASSERT_TRUE(h.source->isPlaying());

  h.beat->SetEnabled(false);
  EXPECT_FALSE(h.source->isPlaying()) << "switched off";
  w.Step();
  EXPECT_FALSE(h.source->isPlaying());
  h.beat->SetEnabled(true);
  w.Step();
  EXPECT_TRUE(h.source->isPlaying());

  w.clown->gameObject().SetActive(false);
  w.Step();
  EXPECT_FALSE(h.source->isPlaying()) << "the clown is gone";

  h.beat->clown = nullptr;
  w.clown->gameObject().SetActive(true);
  w.Step();
  EXPECT_FALSE(h.source->isPlaying()) << "no clown to listen to";
}

}  // namespace
}  // namespace clown_test
