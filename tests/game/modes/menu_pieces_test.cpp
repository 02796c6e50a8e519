// The menu's difficulty picker, baby-mode stripping and the secret countdown on objects built in
// code, over a store the test owns.
#include "engine/app/analytics_recorder.h"
#include "engine/core/hook.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_system.h"
#include "engine/ui/text.h"
#include "game/ads/ads_plugin.h"
#include "game/modes/baby_mode_manager.h"
#include "game/modes/mode_selection.h"
#include "game/modes/register_types.h"
#include "game/modes/screat_mode_timer.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The store is declared before the world, so it is destroyed after the system that was handed it.
struct MenuFixture : ::testing::Test {
  MenuFixture() {
    vesk::RegisterGameModesTypes();
    w->AddSystem<engine::StoreSystem>(store);
    w.Make("Ads").AddComponent<vesk::AdsPlugin>();
  }
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::AnalyticsRecorder analytics;
  testing_support::TestWorld w{0.05};
};

struct Picker {
  vesk::ModeSelection* selection = nullptr;
  std::vector<engine::GameObject*> buttons;
  std::vector<engine::GameObject*> descriptions;
  std::vector<engine::GameObject*> panels;

  // Child 1 is the "Selected" object, because MakePicker adds "Label" first; swapping those two
  // lines would make this read the label. Once a second mark is found the result stays -2, however
  // many follow.
  [[nodiscard]] int Marked() const {
    int marked = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->GetChild(1)->activeSelf()) marked = marked == -1 ? static_cast<int>(i) : -2;
    return marked;  // -2: more than one
  }
  [[nodiscard]] int Shown() const {
    int shown = -1;
    for (std::size_t i = 0; i < descriptions.size(); ++i)
      if (descriptions[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
  [[nodiscard]] int OpenPanel() const {
    int open = -1;
    for (std::size_t i = 0; i < panels.size(); ++i)
      if (panels[i]->activeSelf()) open = open == -1 ? static_cast<int>(i) : -2;
    return open;
  }
};

// Returns the picker with its object still inactive. The component's lists have to be filled
// before it wakes and reads the stored value, so the caller activates the object when the rest of
// the setup is done. Descriptions start visible and panels hidden, which means the picker has to
// hide four descriptions itself.
Picker MakePicker(testing_support::TestWorld& w) {
  Picker p;
  auto& o = w.Make("Modes");
  o.SetActive(false);
  p.selection = &o.AddComponent<vesk::ModeSelection>();
  for (int i = 0; i < 5; ++i) {
    auto& b = w.Make("Difficulty" + std::to_string(i), &o);
    w.Make("Label", &b);
    w.Make("Selected", &b).SetActive(i == 3);  // a stale mark the picker must clear
    p.buttons.push_back(&b);
    p.selection->difficultyButtons.emplace_back(&b);
    auto& d = w.Make("Description" + std::to_string(i), &o);
    p.descriptions.push_back(&d);
    p.selection->difficultyDescriptions.emplace_back(&d);
  }
  for (int i = 0; i < 3; ++i) {
    auto& panel = w.Make("Panel" + std::to_string(i));
    panel.SetActive(false);
    p.panels.push_back(&panel);
    p.selection->modesLevels.emplace_back(&panel);
  }
  return p;
}

// What the picker makes of the stored value when the menu opens, and what confirming does.
TEST_F(MenuFixture, ThePickerReadsTheStoredValueAndOnlyModesOpenAPanel) {
  struct Case {
    std::optional<int> stored;
    int marked;  // also the description shown and the value stored afterwards
    const char* event;  // nullptr: none
    int panel;          // -1: none
  };
  // Values 0, 2 and 4 are the modes, and each opens the panel at half its value: 4 opens panel 2.
  // Values 1 and 3 are valid choices that are marked and stored, but confirming them sends no
  // event and leaves the panels closed.
  const Case cases[] = {
      {std::nullopt, 0, "Baby Mode Selected!", 0},
      {0, 0, "Baby Mode Selected!", 0},
      {1, 1, nullptr, -1},
      {2, 2, "Ghost Mode Selected!", 1},
      {3, 3, nullptr, -1},
      {4, 4, "NightMare Mode Selected!", 2},
      {5, 0, "Baby Mode Selected!", 0},  // outside the arrays: read as 0, never indexed
      {-7, 0, "Baby Mode Selected!", 0},
      {1 << 30, 0, "Baby Mode Selected!", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    // Each case gets its own world and store, so a value written back by one case cannot reach the
    // next. The analytics recorder is shared by the cases and has to be cleared.
    testing_support::TestWorld cw{0.05};
    engine::SettingsStore s = engine::SettingsStore::InMemory();
    cw->AddSystem<engine::StoreSystem>(s);
    cw.Make("Ads").AddComponent<vesk::AdsPlugin>();  // the picker hides its rectangle
    if (c.stored) s.SetInt("difficultyLevel", *c.stored);
    analytics.Clear();
    Picker p = MakePicker(cw);
    p.selection->gameObject().SetActive(true);
    EXPECT_EQ(cw.log().CountContaining({"Dravlin: hideBanner called"}), 1) << "the ad rectangle is hidden";
    EXPECT_EQ(p.Marked(), c.marked);
    EXPECT_EQ(p.Shown(), c.marked);
    EXPECT_EQ(p.selection->selectedDifficulty, c.marked);
    EXPECT_EQ(p.selection->selectedDifficultyButton.get(), p.buttons[static_cast<std::size_t>(c.marked)]);
    EXPECT_EQ(p.selection->selectedDifficultyDescription.get(), p.descriptions[static_cast<std::size_t>(c.marked)]);
    // The default of -99 tells a written 0 from a key that is still missing, which matters for the
    // first case: opening the menu alone must store the 0.
    EXPECT_EQ(s.GetInt("difficultyLevel", -99), c.marked);
    p.selection->EnableLevelSelection();
    EXPECT_EQ(analytics.events(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    EXPECT_EQ(p.OpenPanel(), c.panel);
    EXPECT_TRUE(cw.log().errors().empty());
  }
}

TEST_F(MenuFixture, AChoiceIsStoredAtOnceAndTheMenuReopensOnIt) {
  Picker p = MakePicker(w);
  p.selection->gameObject().SetActive(true);
  p.selection->SelectMode(4);
  EXPECT_EQ(store.GetInt("difficultyLevel"), 4);
  EXPECT_EQ(p.Marked(), 4);
  p.selection->SelectMode(9);  // a button bound to a value without an entry
  EXPECT_EQ(p.Marked(), 0);
  p.selection->SelectMode(2);
  // Hiding and showing the object makes the picker read the store again, so this passes only if
  // the choice of 2 was saved.
  p.selection->gameObject().SetActive(false);
  p.selection->gameObject().SetActive(true);
  EXPECT_EQ(p.Marked(), 2);
  EXPECT_EQ(p.Shown(), 2);
}

// Levels up to 1, negative ones included, hide the listed objects; from 2 upwards they are left as
// they are. The object that starts hidden stays hidden at each level, and the empty reference in
// the list must be skipped without an error.
TEST_F(MenuFixture, BabyDifficultiesRemoveTheListedObjectsAndNothingIsEverBroughtBack) {
  for (int level : {-3, 0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(level);
    store.SetInt("difficultyLevel", level);
    auto& holder = w.Make("Props");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<vesk::BabyModeManager>();
    auto& shown = w.Make("Shown");
    auto& hidden = w.Make("Hidden");
    hidden.SetActive(false);
    manager.nonBabyModeObjects = {&shown, &hidden, engine::Ref<engine::GameObject>()};
    holder.SetActive(true);
    EXPECT_EQ(shown.activeSelf(), level > 1);
    EXPECT_FALSE(hidden.activeSelf());
  }
  EXPECT_TRUE(w.log().errors().empty());
}

TEST(ScreatModeTimerDisplay, MinutesAndRoundedSecondsWithTiesToEven) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Rounding can carry into the minutes: 119.99 has 59.99 seconds over one minute, which rounds to
  // 60 and shows as 02:00. Ties go to the even second, so 90.5 drops to 01:30 while 91.5 rises to
  // 01:32, and 59.5 and 60.5 both give 01:00. Negative time shows as zero, and minutes run past 59
  // without turning into hours.
  const Case cases[] = {{120, "02:00"},   {119.99f, "02:00"}, {90.5f, "01:30"}, {91.5f, "01:32"},
                        {0.3f, "00:00"},  {0.5f, "00:00"},    {1.5f, "00:02"},  {59.5f, "01:00"},
                        {60.5f, "01:00"}, {-4, "00:00"},      {3600, "60:00"},  {6000.4f, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(vesk::ScreatModeTimer::Display(c.seconds), c.shown) << c.seconds;
}

struct TimerFixture : MenuFixture {
  // The object is inactive while the text, the total and the listener are set, so the timer starts
  // with all three in place. `text` points at the latest timer's display, while `fired` counts for
  // all timers made in the test.
  vesk::ScreatModeTimer& Timer(float total) {
    auto& o = w.Make("SecretTimer");
    o.SetActive(false);
    text = &o.AddComponent<engine::Text>();
    auto& t = o.AddComponent<vesk::ScreatModeTimer>();
    t.timer = text;
    t.totalTime = total;
    t.onTimerZero.AddListener([this] { ++fired; });
    o.SetActive(true);
    return t;
  }
  engine::Text* text = nullptr;
  int fired = 0;
};

// A frame that jumps from 0.01 s left to below zero: one hook, one log line, 00:00 for good.
TEST_F(TimerFixture, RunningOutRaisesTheHookOnceAndTheDisplayStopsAtZero) {
  vesk::ScreatModeTimer& t = Timer(0.06f);
  w.Step();  // 0.01 left
  EXPECT_EQ(fired, 0);
  // With 0.01 left the text already rounds to 00:00, so the display cannot show whether the time
  // has run out; `fired` can.
  EXPECT_EQ(text->text(), "Secret Unlock in 00:00");
  w.Step();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(w.log().CountContaining({"event Invoke"}), 1);
  EXPECT_FALSE(t.playUpdate);
  EXPECT_FALSE(t.flag1time);
  const float left = t.totalTime;
  // Two more seconds of frames at 0.05 each, enough to reveal a hook that fires again or a total
  // that keeps falling.
  w.Step(40);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(w.log().CountContaining({"event Invoke"}), 1);
  EXPECT_FLOAT_EQ(t.totalTime, left) << "no longer counts";
  EXPECT_EQ(text->text(), "Secret Unlock in 00:00");
}

TEST_F(TimerFixture, ASceneValueOfZeroOrLessFiresOnTheFirstFrame) {
  for (float total : {0.f, -3.f}) {
    SCOPED_TRACE(total);
    fired = 0;
    // On the second pass the first timer is still in the world, so a count of exactly 1 also means
    // that the finished timer stays quiet.
    Timer(total);
    w.Step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(text->text(), "Secret Unlock in 00:00");
  }
}

}  // namespace
