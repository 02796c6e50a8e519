// The clown in the shipped house at the hardest difficulty: he runs at a player close by on the
// walk, catches him, blood shows, the revive countdown runs out into the failed panel; or the
// player watches the video and plays on.
#include "content_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_script.h"
#include "game/core/vesk_core.h"
#include "game/enemy/chase_heartbeat.h"
#include "game/enemy/killer_clown.h"
#include "kits/fpkit/kit_core.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

constexpr int kGameplay = 1;

class Chase : public ::testing::Test {
 protected:
  void SetUp() override {
    w.store.SetInt("difficultyLevel", 4);
    ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
    w.Step(20);
    const engine::ClickResult skip = engine::UiScript(w.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    ASSERT_TRUE(skip) << skip.message;
    w.Step(2);
    clown = w.world.FindObjectOfType<vesk::KillerClown>();
    ASSERT_NE(clown, nullptr);
    ASSERT_FALSE(clown->wP.empty());
    // Stand the player on the waypoint after the one the clown is heading for: a short walk
    // for him on a ring whose neighbours are a few metres apart.
    const int next = (clown->currentWPIndex + 1) % static_cast<int>(clown->wP.size());
    player = fpkit::KitCore::Instance()->player();
    player->transform().SetPosition(clown->wP[static_cast<std::size_t>(next)]->position() + glm::vec3(0, 0.05f, 0));
  }
  // Steps until the clown has caught the player; false after `seconds`.
  bool UntilCaught(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / ContentWorld::kFrame); ++i) {
      if (clown->isPlayerDead) return true;
      w.Step();
    }
    return clown->isPlayerDead;
  }
  engine::GameObject* Controls() { return w.world.FindObjectOfType<vesk::VeskCore>()->Controls.get(); }

  ContentWorld w;
  vesk::KillerClown* clown = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(Chase, CaughtTheBloodTheCountdownAndTheFailedPanel) {
  ASSERT_TRUE(UntilCaught(20)) << "the clown ran the player down";
  w.StepSeconds(2.2);  // the whole attack
  EXPECT_FALSE(Controls()->activeSelf());
  EXPECT_TRUE(w.Find("/Canvas/Blood0"));
  EXPECT_TRUE(w.Find("/Canvas/Blood1"));
  ASSERT_TRUE(w.Find("/Canvas/GameOver")) << "the revive countdown";
  EXPECT_FALSE(w.Find("/Canvas/FailedPanel"));
  w.StepSeconds(5.5);
  EXPECT_TRUE(w.Find("/Canvas/FailedPanel")) << "the countdown ran out";
  EXPECT_TRUE(w.Find("/Canvas/FailedPanel/RestartButton"));
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST_F(Chase, WatchingTheVideoPlaysOn) {
  ASSERT_TRUE(UntilCaught(20));
  w.StepSeconds(2.2);
  const engine::ClickResult r = engine::UiScript(w.world).Click("/Canvas/GameOver/WatchVideo");
  ASSERT_TRUE(r) << r.message;
  w.Step(2);
  EXPECT_FALSE(clown->isPlayerDead);
  EXPECT_TRUE(Controls()->activeSelf());
  EXPECT_FALSE(w.Find("/Canvas/GameOver"));
  EXPECT_FALSE(w.Find("/Canvas/Blood0"));
  w.StepSeconds(6);
  EXPECT_FALSE(w.Find("/Canvas/FailedPanel")) << "no failure after the revive";
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST_F(Chase, TheHeartbeatSoundsFromTheChaseToTheCatch) {
  auto* beat = w.world.FindObjectOfType<vesk::ChaseHeartbeat>();
  ASSERT_NE(beat, nullptr);
  ASSERT_EQ(beat->clown.get(), clown);
  engine::AudioSource* source = beat->heartbeat.get();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr) << "the generated heartbeat";
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(clown->State() == vesk::ClownAIState::Chase, source->isPlaying());
  bool heardInChase = false;
  bool heardOutOfChase = false;
  for (int i = 0; i < static_cast<int>(20 / ContentWorld::kFrame) && !clown->isPlayerDead; ++i) {
    w.Step();
    const bool chasing = clown->State() == vesk::ClownAIState::Chase;
    heardInChase |= chasing && source->isPlaying();
    heardOutOfChase |= !chasing && source->isPlaying();
  }
  ASSERT_TRUE(clown->isPlayerDead);
  EXPECT_TRUE(heardInChase);
  EXPECT_FALSE(heardOutOfChase);
  w.Step();
  EXPECT_FALSE(source->isPlaying()) << "the chase ended in the catch";
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

}  // namespace
}  // namespace content_test
