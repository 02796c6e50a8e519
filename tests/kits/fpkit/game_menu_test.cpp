/*
 * Checks what pausing, resuming and leaving do to the time scale, the panel, the player and the
 * inventory. A menu subclass notes the state it finds when the exit action runs, which shows the
 * order of the kit's steps and the game's own. Both the action and the onExit hook write to one
 * shared log, so their order can be compared as well.
 */
#include "kits/fpkit/game_menu.h"

#include "fp_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fp_testing::FpWorld;

// The game extends the exit action; the order against the kit's own steps matters.
class RecordingMenu : public fpkit::GameMenu {
  VESK_TYPE(RecordingMenu, fpkit::GameMenu)
 public:
  std::vector<std::string>* log = nullptr;
  // Neither 99 items nor a scale of -1 can come from the exit under test, so an action that never
  // ran is not mistaken for a correct one.
  std::size_t itemsAtExit = 99;
  float timeScaleAtExit = -1.f;

 protected:
  void ExitAction() override {
    // Read before the base action is called, so the values show what Exit had done by then.
    itemsAtExit = fpkit::Inventory::Instance()->count();
    timeScaleAtExit = engine::Time::timeScale();
    log->push_back("exit action");
    GameMenu::ExitAction();
  }
};

struct MenuTest : ::testing::Test {
  MenuTest() {
    panel = &f.w.Make("MenuPanel");
    // The panel starts hidden, as the menu is expected to find it.
    panel->SetActive(false);
    menu = &f.w.Make("Menu").AddComponent<RecordingMenu>();
    menu->menuPanel = panel;
    menu->log = &log;
    f.w.Step();
  }
  FpWorld f;
  engine::GameObject* panel = nullptr;
  RecordingMenu* menu = nullptr;
  std::vector<std::string> log;
};

TEST_F(MenuTest, PauseStopsTimeShowsThePanelAndFreezesThePlayer) {
  menu->Pause();
  EXPECT_TRUE(menu->isPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(f.controller->inputEnabled());
  menu->Resume();
  EXPECT_FALSE(menu->isPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(f.controller->inputEnabled());
}

TEST_F(MenuTest, EscapeToggles) {
  f.script.TapKey(engine::Key::Escape);
  f.w.Step();
  EXPECT_TRUE(menu->isPaused());
  // The world's time is stopped here, yet the key must still be handled, or a pause could not be
  // ended from the keyboard.
  f.script.TapKey(engine::Key::Escape);
  f.w.Step();
  EXPECT_FALSE(menu->isPaused());
}

TEST_F(MenuTest, EscapeDoesNotPauseWhileSomethingElseHoldsThePlayer) {
  // A cutscene or a note took control: resuming from a pause would give it back mid-way.
  f.interaction->DisablePlayer();
  f.script.TapKey(engine::Key::Escape);
  f.w.Step();
  EXPECT_FALSE(menu->isPaused());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(f.controller->inputEnabled());
  // A pause made while the player had control still closes with Escape.
  f.interaction->EnablePlayer();
  f.script.TapKey(engine::Key::Escape);
  f.w.Step();
  ASSERT_TRUE(menu->isPaused());
  // The pause has taken the player's control away too, so the menu must tell its own freeze from
  // someone else's; otherwise this press would be ignored.
  f.script.TapKey(engine::Key::Escape);
  f.w.Step();
  EXPECT_FALSE(menu->isPaused());
  EXPECT_TRUE(f.controller->inputEnabled());
}

TEST_F(MenuTest, ExitClosesClearsRestoresTimeThenRunsTheGamesAction) {
  menu->onExit.AddListener([&] { log.push_back("onExit"); });
  // Gives the exit something to clear: without an item the count of 0 would prove nothing.
  ASSERT_TRUE(f.inventory->Add({"key", "Key", ""}));
  menu->Pause();
  // Called straight from the pause, without Resume, so Exit has to restore the time scale and hide
  // the panel itself.
  menu->Exit();
  EXPECT_FALSE(menu->isPaused());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(menu->itemsAtExit, 0u);
  EXPECT_EQ(menu->timeScaleAtExit, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"exit action", "onExit"}));
}

}  // namespace
