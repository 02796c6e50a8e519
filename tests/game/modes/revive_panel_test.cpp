// The revive countdown and the failed panel's actions in the test house, with the panel shown
// as the clown's ShowGameOverUI shows it.
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/enemy/killer_clown.h"
#include "game/modes/restart_game_ui.h"
#include "game/modes/revive_panel.h"
#include "house_world.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace house_test {
namespace {

// Starts in the gameplay house at difficulty 2, with a few frames run so that the scene has
// settled. The panel is hidden at that point, so the search has to include inactive objects.
struct ReviveFixture : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(w.Open(1)) << w.failure;
    w.Step(5);
    panel = w.world->FindObjectOfType<vesk::RevivePanel>(true);
  }
  void Show() { w.Clown()->ShowGameOverUI(); }
  // Find returns only active objects, so a null result means hidden. For the same reason Display
  // gives the placeholder text once the panel is gone.
  [[nodiscard]] bool Shown() const { return w.Find("/Canvas/GameOver") != nullptr; }
  [[nodiscard]] bool Failed() const { return w.Find("/Canvas/FailedPanel") != nullptr; }
  [[nodiscard]] std::string Display() const { return w.TextOf("/Canvas/GameOver/Countdown"); }

  HouseWorld w{2};
  vesk::RevivePanel* panel = nullptr;
};

TEST_F(ReviveFixture, FiveSecondsCountDownThenTheFailedPanelReplacesIt) {
  Show();
  std::vector<std::string> shown{Display()};
  double seconds = 0;
  // The 8 second bound ends the loop if the panel never hides. Shown is asked again after the
  // step, because that frame may have hidden the panel and the placeholder would then be recorded
  // as a count.
  while (Shown() && seconds < 8) {
    w.Step();
    seconds += HouseWorld::kFrame;
    if (Shown() && Display() != shown.back()) shown.push_back(Display());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(seconds, 5.0, 0.1);
  EXPECT_TRUE(Failed()) << "shown as the panel hides";
  EXPECT_EQ(Exactly(w.log, "called"), 1);
  w.StepSeconds(2);
  EXPECT_EQ(Exactly(w.log, "called"), 1);
}

TEST_F(ReviveFixture, NoTimeAtAllShowsTheFailedPanelAtOnceWithoutTouchingTheText) {
  panel->actualTime = 0;
  auto* text = w.world->FindObjectOfType<vesk::RevivePanel>(true)->revive_text.get();
  text->SetText("untouched");
  Show();
  // No frame is stepped after Show, so the switch to the failed panel has to happen while the
  // panel is being shown.
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(text->text(), "untouched");
  EXPECT_EQ(Exactly(w.log, "called"), 1);
}

// Every showing counts down from the start, so a second catch after a revive is not a frozen
// panel.
TEST_F(ReviveFixture, ShownAgainItCountsDownAfresh) {
  Show();
  // 3.2 of 5 seconds leaves 1.8, displayed as 2. The 3 hidden seconds that follow are longer than
  // that, so a countdown still running would bring up the failed panel.
  w.StepSeconds(3.2);
  EXPECT_EQ(Display(), "2");
  w.Find("/Canvas/GameOver")->SetActive(false);
  w.StepSeconds(3);
  EXPECT_FALSE(Failed()) << "hidden, it does not run out";
  Show();
  EXPECT_EQ(Display(), "5");
  EXPECT_NEAR(panel->remaining(), 5.f, 0.05f);
  w.StepSeconds(4.8);
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(w.StepUntil([&] { return Failed(); }, 0.5));
  // Switching the component off and on again does not run two countdowns at once.
  w.Find("/Canvas/FailedPanel")->SetActive(false);
  Show();
  panel->SetEnabled(false);
  panel->SetEnabled(true);
  // One countdown leaves 3 of the 5 seconds; two running together would take off 4 and leave about
  // 1.
  w.StepSeconds(2);
  EXPECT_NEAR(panel->remaining(), 3.f, 0.1f);
}

TEST_F(ReviveFixture, ReviveWithTwoSecondsLeftGivesControlBackAndReleasesTheClown) {
  vesk::KillerClown* clown = w.Clown();
  // Sets up by hand the state of a caught player: marked dead, controls hidden and the interaction
  // manager's player switched off. Reviving has to undo each of these.
  clown->isPlayerDead = true;
  clown->DisableControls();
  fpkit::InteractionManager::Instance()->DisablePlayer();
  Show();
  w.StepSeconds(3);
  ASSERT_EQ(Display(), "2");
  panel->WatchVideoFunction();
  EXPECT_TRUE(w.Find("/ControlsRoot"));
  EXPECT_TRUE(w.Player()->GetComponent<fpkit::FirstPersonController>()->enabled());
  EXPECT_TRUE(fpkit::InteractionManager::Instance()->playerEnabled());
  EXPECT_FALSE(clown->isPlayerDead);
  EXPECT_TRUE(Shown()) << "hiding the panel is the scene's business";
  w.Step();
  EXPECT_NE(clown->State(), vesk::ClownAIState::Reach) << "deciding again on the next frame";
}

TEST_F(ReviveFixture, RestartFailsQuietlyWhenTheNewGameCannotStart) {
  // The save file's place is taken by a folder that cannot be removed as a file.
  std::filesystem::create_directories(w.dataDir / "savegame.json" / "keep");
  std::ofstream(w.dataDir / "savegame.json" / "keep" / "x") << "x";
  ASSERT_TRUE(fpkit::Inventory::Instance()->Add({"key", "Key", "key_icon"}));
  // Drops earlier lines, so the errors counted at the end come from the restart.
  w.log.Clear();
  w.world->FindObjectOfType<vesk::RestartGameUI>(true)->RestartGame();
  EXPECT_FALSE(fpkit::Inventory::Instance()->Has("key")) << "emptied before the new game";
  w.Step(5);
  EXPECT_EQ(w.ActiveIndex(), 1);
  // A reloaded scene would build a new clown, so an unchanged pointer shows that the scene stayed
  // during these frames.
  vesk::KillerClown* clown = w.Clown();
  w.Step(5);
  EXPECT_EQ(w.Clown(), clown) << "no scene change";
  EXPECT_GE(w.log.errors().size(), 1u) << "the kit logged why";
}

}  // namespace
}  // namespace house_test
