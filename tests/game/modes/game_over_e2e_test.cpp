// Whole sessions on the clown test scenes, driven only through taps and the joystick: Ghost is
// picked on the menu, the clown patrols, detects the player who walks towards it, chases and
// catches; the revive panel counts down; a revive gives control back; a second catch without a
// revive ends on the failed panel, whose controls leave for the menu or start again.
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "game/enemy/killer_clown.h"
#include "house_world.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/interaction_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace house_test {
namespace {

using vesk::ClownAIState;

bool Active(const HouseWorld& w, const std::string& path) { return w.Find(path) != nullptr; }

int Count(const std::vector<std::string>& events, const std::string& name) {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// From the menu to the house in Ghost difficulty, by taps only.
void PickGhostAndEnterTheHouse(HouseWorld& w) {
  ASSERT_TRUE(w.Open(0)) << w.failure;
  EXPECT_TRUE(Active(w, "/Canvas/Modes/Difficulty0/Selected")) << "first launch: Baby";
  ASSERT_TRUE(w.Tap("/Canvas/Modes/Difficulty2"));
  EXPECT_TRUE(Active(w, "/Canvas/Modes/Difficulty2/Selected"));
  EXPECT_FALSE(Active(w, "/Canvas/Modes/Difficulty0/Selected"));
  EXPECT_TRUE(Active(w, "/Canvas/Modes/Description2"));
  ASSERT_TRUE(w.Tap("/Canvas/Modes/Confirm"));
  EXPECT_EQ(w.analytics.events(), std::vector<std::string>{"Ghost Mode Selected!"});
  ASSERT_TRUE(w.Tap("/Canvas/GhostLevels/Level1"));
  ASSERT_TRUE(w.FinishLoading());
  ASSERT_EQ(w.ActiveIndex(), 1);
  ASSERT_NE(w.Clown(), nullptr);
}

// Walks at the clown, steering with the stick as a person who sees it would, until caught
// [at most `seconds`].
bool WalkIntoTheClown(HouseWorld& w, double seconds) {
  bool chased = false;
  const bool caught = w.StepUntil(
      [&] {
        chased = chased || w.Clown()->State() == ClownAIState::Chase;
        if (w.Clown()->isPlayerDead) return true;
        const engine::Transform& me = w.Player()->transform();
        glm::vec3 to = w.Clown()->transform().position() - me.position();
        to.y = 0;
        const glm::vec2 push(glm::dot(to, me.right()), glm::dot(to, me.forward()));
        w.HoldStick(glm::length(push) > 1e-3f ? glm::normalize(push) * 80.f : glm::vec2(0, 80));
        return false;
      },
      seconds);
  w.ReleaseStick();
  w.Step();
  EXPECT_TRUE(chased) << "a chase came before the catch";
  return caught;
}

TEST(GameOverEndToEnd, GhostCatchReviveSecondCatchFailedPanelAndExit) {
  HouseWorld w;
  PickGhostAndEnterTheHouse(w);
  vesk::KillerClown* clown = w.Clown();
  EXPECT_FLOAT_EQ(w.Find("/PlayerLight")->GetComponent<engine::Light>()->range, 36.f) << "Ghost's light";
  EXPECT_FLOAT_EQ(clown->chaseDistance, 14.f);
  EXPECT_TRUE(Active(w, "/Props/ClownMask")) << "not a baby difficulty";
  EXPECT_EQ(w.TextOf("/Canvas/Day"), "9");

  // It patrols while the player stands in the far room.
  const int firstIndex = clown->currentWPIndex;
  ASSERT_TRUE(w.StepUntil([&] { return clown->currentWPIndex != firstIndex; }, 10));
  EXPECT_EQ(clown->currentWPIndex, (firstIndex + 1) % 4) << "in order";
  EXPECT_EQ(clown->State(), ClownAIState::Idle);

  // The player walks towards it: detected, chased, caught.
  ASSERT_TRUE(WalkIntoTheClown(w, 20));
  ASSERT_TRUE(w.StepUntil([&] { return Count(w.analytics.events(), "Level 1 Failed") == 1; }, 3));
  EXPECT_FALSE(Active(w, "/ControlsRoot")) << "the attack hid the controls";
  EXPECT_FALSE(w.Player()->GetComponent<fpkit::FirstPersonController>()->enabled());
  EXPECT_TRUE(Active(w, "/Canvas/Blood0"));
  EXPECT_TRUE(Active(w, "/Canvas/Blood1"));
  ASSERT_TRUE(Active(w, "/Canvas/GameOver"));
  EXPECT_EQ(w.TextOf("/Canvas/GameOver/Countdown"), "5");

  // The countdown runs; the revive is taken with two seconds left.
  ASSERT_TRUE(w.StepUntil([&] { return w.TextOf("/Canvas/GameOver/Countdown") == "2"; }, 4));
  ASSERT_TRUE(w.Tap("/Canvas/GameOver/WatchVideo"));
  EXPECT_FALSE(Active(w, "/Canvas/GameOver"));
  EXPECT_TRUE(Active(w, "/ControlsRoot"));
  EXPECT_FALSE(clown->isPlayerDead);
  EXPECT_TRUE(w.Player()->GetComponent<fpkit::FirstPersonController>()->enabled());
  EXPECT_TRUE(fpkit::InteractionManager::Instance()->playerEnabled());
  // The scene's revive also sends the clown to a waypoint; it decides again from the next frame
  // (a chase, still under way, that heads for the waypoint: only the player's walk can end it).
  w.Step();
  EXPECT_NE(clown->State(), ClownAIState::Reach);
  const glm::vec3 playerAt = w.Player()->transform().position();
  w.HoldStick({0, -80});
  w.Step(10);
  w.ReleaseStick();
  EXPECT_GT(glm::distance(w.Player()->transform().position(), playerAt), 0.3f) << "the player walks again";
  EXPECT_FALSE(Active(w, "/Canvas/FailedPanel")) << "the revive stopped the countdown";

  // The second catch counts down afresh; without a revive it ends on the failed panel.
  ASSERT_TRUE(WalkIntoTheClown(w, 20));
  ASSERT_TRUE(w.StepUntil([&] { return Active(w, "/Canvas/GameOver"); }, 3));
  EXPECT_EQ(w.TextOf("/Canvas/GameOver/Countdown"), "5");
  EXPECT_EQ(Exactly(w.log, "called"), 0);
  w.StepSeconds(4.5);
  EXPECT_TRUE(Active(w, "/Canvas/GameOver"));
  ASSERT_TRUE(w.StepUntil([&] { return Active(w, "/Canvas/FailedPanel"); }, 1));
  EXPECT_FALSE(Active(w, "/Canvas/GameOver")) << "hidden at the same moment";
  EXPECT_EQ(Exactly(w.log, "called"), 1);
  EXPECT_EQ(Count(w.analytics.events(), "Level 1 Failed"), 2);

  // Exit: time scale back to 1 and the menu, which still shows Ghost.
  engine::Time::SetTimeScale(0.5f);
  ASSERT_TRUE(w.Tap("/Canvas/FailedPanel/ExitButton"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(w.FinishLoading());
  EXPECT_EQ(w.ActiveIndex(), 0);
  EXPECT_TRUE(Active(w, "/Canvas/Modes/Difficulty2/Selected")) << "the stored choice";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

TEST(GameOverEndToEnd, RestartFromTheFailedPanelStartsANewGameInTheHouse) {
  HouseWorld w;
  PickGhostAndEnterTheHouse(w);
  ASSERT_TRUE(WalkIntoTheClown(w, 20));
  ASSERT_TRUE(w.StepUntil([&] { return Active(w, "/Canvas/FailedPanel"); }, 10));
  // A saved game that the new game must forget.
  const auto save = w.dataDir / "savegame.json";
  { std::ofstream(save) << "{}"; }
  vesk::KillerClown* before = w.Clown();
  ASSERT_TRUE(w.Tap("/Canvas/FailedPanel/RestartButton"));
  ASSERT_TRUE(w.FinishLoading());
  EXPECT_EQ(w.ActiveIndex(), 1);
  EXPECT_FALSE(std::filesystem::exists(save));
  EXPECT_NE(w.Clown(), before) << "a fresh house";
  EXPECT_FALSE(w.Clown()->isPlayerDead);
  EXPECT_EQ(Count(w.analytics.events(), "Level 1 Started"), 2);
  EXPECT_NEAR(w.Player()->transform().position().x, -13.f, 0.1f) << "back at the start";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// The menu's secret countdown reveals the way to the mini-game; taking it shuts the kit down.
TEST(GameOverEndToEnd, TheSecretCountdownLeadsToTheMiniGameWithoutTheKit) {
  HouseWorld w;
  ASSERT_TRUE(w.Open(0)) << w.failure;
  ASSERT_NE(w.Player(), nullptr) << "the kit runs on the menu";
  EXPECT_EQ(w.TextOf("/Canvas/SecretTimer"), "Secret Unlock in 02:00");
  w.StepSeconds(60);
  EXPECT_EQ(w.TextOf("/Canvas/SecretTimer"), "Secret Unlock in 01:00");
  EXPECT_FALSE(Active(w, "/Canvas/SecretButton"));
  ASSERT_TRUE(w.StepUntil([&] { return Active(w, "/Canvas/SecretButton"); }, 61));
  EXPECT_EQ(w.TextOf("/Canvas/SecretTimer"), "Secret Unlock in 00:00");
  ASSERT_TRUE(w.Tap("/Canvas/SecretButton"));
  ASSERT_TRUE(w.FinishLoading());
  EXPECT_EQ(w.ActiveIndex(), 2);
  EXPECT_NE(w.Find("/MiniGameMarker"), nullptr);
  EXPECT_EQ(w.Player(), nullptr) << "the kit's player is gone";
  EXPECT_EQ(fpkit::InteractionManager::Instance(), nullptr) << "and its managers";
  EXPECT_EQ(w.log.CountContaining({"event Invoke"}), 1);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace house_test
