/*
 * Drives sliders, scrollbars, toggles, filled images and input fields through their setters and
 * through simulated touches and keys, then checks values, notifications and the objects they move.
 * The fixture builds the widgets and owns the input and the world. Input is sent first and takes
 * effect in the following w.Step(), while the result of a setter is read at once, with no step
 * between. The UTF-8 helpers are tested last, without the fixture, as plain string functions.
 */
#include "ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/utf8.h"

#include <cmath>
#include <limits>

using ui_testing::UiFixture;

namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, SliderClampsAndRoundsToWholeNumbers) {
  struct Case {
    const char* what;
    float min, max;
    bool whole;
    float set, expect;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and -3.5 gives -4. 12.7 must end at 10
  // rather than 13, and bounds given as 10 and 0 still act as the range 0 to 10, so 12 gives 10.
  const Case cases[] = {
      {"inside", 0, 10, false, 3.25f, 3.25f},
      {"below", 0, 10, false, -4, 0},
      {"above", 0, 10, false, 11, 10},
      {"whole, rounds down", 0, 10, true, 3.4f, 3},
      {"whole, rounds up", 0, 10, true, 3.6f, 4},
      {"whole, half to even", 0, 10, true, 2.5f, 2},
      {"whole, above then clamped", 0, 10, true, 12.7f, 10},
      {"reversed bounds", 10, 0, false, 12, 10},
      {"negative range", -5, -1, true, -3.5f, -4},
  };
  for (const Case& c : cases) {
    auto& s = MakeWidget<engine::Slider>(c.what, {0, 0}, {100, 20});
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.whole);
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expect) << c.what;
  }
}

TEST_F(WidgetTest, SliderNotifiesRealChangesOnlyAndReclampsWhenTheRangeMoves) {
  auto& s = MakeWidget<engine::Slider>("Volume", {0, 0}, {100, 20});
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s.SetValue(0.5f);
  // Neither the repeated value nor NaN may reach the listener, and the silent set to 0.75 leaves
  // no entry either, so 0.5 stands alone in the list.
  s.SetValue(0.5f);
  s.SetValue(std::numeric_limits<float>::quiet_NaN());
  s.SetValueWithoutNotify(0.75f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f}));
  // The value is 0.75 here, so the smaller maximum has to pull it down to 0.6, which is the top of
  // the range and reads as 1 when normalized.
  s.SetMaxValue(0.6f);
  EXPECT_FLOAT_EQ(s.value(), 0.6f);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1.f);
  s.SetMaxValue(1.2f);
  s.SetNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(s.value(), 0.6f);
  // Half of 0 to 1.2 is the 0.6 the slider already held, so this entry stems from the reclamp: a
  // range change that moves the value notifies too.
  EXPECT_EQ(seen.back(), 0.6f);
}

TEST_F(WidgetTest, SliderMovesItsFillAndHandle) {
  auto& s = MakeWidget<engine::Slider>("Slider", {0, 0}, {200, 20});
  auto& area = MakeObject("Fill Area", &s.gameObject());
  auto& fill = RectOf(MakeObject("Fill", &area));
  auto& handle = RectOf(MakeObject("Handle", &area));
  s.fillRect = &fill;
  s.handleRect = &handle;
  s.SetValue(0.3f);
  EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.f);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
  EXPECT_FLOAT_EQ(handle.anchorMin().x, 0.3f);
  // Turning the direction mirrors the anchors without a new SetValue: a fill over 0 to 0.3 becomes
  // one over 0.7 to 1.
  s.SetDirection(engine::SlideDirection::RightToLeft);
  EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.7f);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.f);
}

TEST_F(WidgetTest, ScrollbarClampsSnapsToStepsAndPlacesItsHandle) {
  auto& bar = MakeWidget<engine::Scrollbar>("Bar", {0, 0}, {20, 200});
  bar.SetDirection(engine::SlideDirection::BottomToTop);
  auto& handle = RectOf(MakeObject("Handle", &bar.gameObject()));
  bar.handleRect = &handle;
  bar.SetSize(0.25f);
  bar.SetValue(2.f);
  EXPECT_FLOAT_EQ(bar.value(), 1.f);
  // A handle of size 0.25 can travel the remaining 0.75 of the track, so at value 1 it spans 0.75
  // to 1.
  EXPECT_FLOAT_EQ(handle.anchorMin().y, 0.75f);
  EXPECT_FLOAT_EQ(handle.anchorMax().y, 1.f);
  bar.SetNumberOfSteps(5);  // stops at 0, .25, .5, .75, 1
  // With 5 steps the stops are 1/4 apart: 0.3 * 4 = 1.2, the nearest stop is 1, and 1/4 = 0.25.
  bar.SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  bar.SetSize(-1.f);
  EXPECT_FLOAT_EQ(bar.size(), 0.f);
}

TEST_F(WidgetTest, ScrollbarDragKeepsTheGrabPoint) {
  auto& bar = MakeWidget<engine::Scrollbar>("Bar", {0, 0}, {200, 20});
  auto& handle = RectOf(MakeObject("Handle", &bar.gameObject()));
  bar.handleRect = &handle;
  bar.SetSize(0.5f);  // the handle spans 0..100 of the 200 track at value 0
  input.TouchDown(0, {80, 10});  // on the handle, 30 right of its centre
  // Keeping the 30 pixel offset gives (130 - 80) / 100 = 0.5. Centring the handle on the finger
  // would give (130 - 50) / 100 = 0.8 instead. Down, move and up all come before one Step, so none
  // of them may be lost within a frame.
  input.TouchMove(0, {130, 10});
  input.TouchUp(0, {130, 10});
  w.Step();
  EXPECT_FLOAT_EQ(bar.value(), 0.5f) << "moved 50 of the 100 it can travel";
  input.TouchDown(0, {190, 10});  // on the track beyond the handle: jump there
  // The handle now spans 50 to 150. Centred on 190 it would need (190 - 50) / 100 = 1.4, which
  // clamps to 1.
  input.TouchUp(0, {190, 10});
  w.Step();
  EXPECT_FLOAT_EQ(bar.value(), 1.f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  auto& t = MakeWidget<engine::Toggle>("Toggle", {0, 0}, {40, 40});
  auto& check = MakeObject("Checkmark", &t.gameObject()).AddComponent<engine::Image>();
  t.graphic = &check;
  std::vector<bool> seen;
  t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // A new toggle starts on, so this is a real change and gives the first false in the list.
  t.SetIsOn(false);
  EXPECT_FALSE(check.enabled());
  input.Tap({20, 20});
  w.Step();
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(check.enabled());
  t.SetIsOnWithoutNotify(false);
  // The toggle is already off after the silent set, so this adds no third entry.
  t.SetIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, ImageFillAmountStaysWithinZeroAndOne) {
  auto& img = MakeObject("Bar", canvasObject).AddComponent<engine::Image>();
  img.SetType(engine::ImageType::Filled);
  img.SetFillMethod(engine::FillMethod::Horizontal);
  const std::pair<float, float> cases[] = {
      {0.4f, 0.4f}, {-1.f, 0.f}, {1.5f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  // NaN needs its own handling, since it fails every ordered comparison and can slip through a
  // plain clamp; here it must become 0.
  for (auto [set, expect] : cases) {
    img.SetFillAmount(set);
    EXPECT_FLOAT_EQ(img.fillAmount(), expect) << set;
  }
  img.SetSprite("ui/progress");
  EXPECT_EQ(img.sprite(), "ui/progress");
}

TEST_F(WidgetTest, InputFieldCutsTextToItsLimit) {
  auto& field = MakeWidget<engine::InputField>("Code", {0, 0}, {200, 40});
  auto& shown = MakeObject("Text", &field.gameObject()).AddComponent<engine::Text>();
  field.textComponent = &shown;
  struct Case {
    const char* what;
    int limit;
    std::string set, expect;
  };
  const Case cases[] = {
      {"no limit", 0, "1234567", "1234567"},
      {"cut on set", 4, "1234567", "1234"},
      {"under the limit", 4, "12", "12"},
      {"characters, not bytes", 2, "\xC3\xA9\xC3\xA8\xC3\xA0", "\xC3\xA9\xC3\xA8"},
      {"negative reads as none", -3, "123456", "123456"},
  };
  for (const Case& c : cases) {
    // Lifting the limit and emptying the text first keeps one case from cutting or hiding the next
    // one's text.
    field.SetCharacterLimit(0);
    field.SetText("");
    field.SetCharacterLimit(c.limit);
    field.SetText(c.set);
    EXPECT_EQ(field.text(), c.expect) << c.what;
    EXPECT_EQ(shown.text(), c.expect) << c.what;
  }
  field.SetCharacterLimit(0);
  field.SetText("987654");
  field.SetCharacterLimit(3);
  EXPECT_EQ(field.text(), "987") << "lowering the limit cuts the text already there";
  // Append returns how many characters it took, which is 0 for a full field.
  EXPECT_EQ(field.Append("21"), 0) << "typing stops at the limit";
  EXPECT_EQ(field.text(), "987");
}

TEST_F(WidgetTest, InputFieldLimitGrowingByOnePerAcceptedCharacter) {
  // A keypad that lets one more digit in each time one is accepted.
  auto& field = MakeWidget<engine::InputField>("Keypad", {0, 0}, {200, 40});
  field.SetCharacterLimit(1);
  std::vector<std::string> seen;
  // The listener changes the limit while Append is still running. Append therefore has to notify
  // after each character and read the limit again before the next: 4 fills a limit of 1, the
  // listener makes it 2, then 8 fits, and so on up to a limit of 5.
  field.onValueChanged.AddListener([&](const std::string& text) {
    seen.push_back(text);
    field.SetCharacterLimit(field.characterLimit() + 1);
  });
  EXPECT_EQ(field.Append("4821"), 4);
  EXPECT_EQ(field.text(), "4821");
  EXPECT_EQ(field.characterLimit(), 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"4", "48", "482", "4821"}));

  field.onValueChanged.RemoveAllListeners();
  EXPECT_EQ(field.Append("73"), 1) << "without the listener the limit stays at 5";
  EXPECT_EQ(field.text(), "48217");
}

TEST_F(WidgetTest, TheSelectedInputFieldTakesTheKeyboard) {
  auto& field = MakeWidget<engine::InputField>("Name", {0, 0}, {200, 40});
  field.SetCharacterLimit(5);
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  input.TypeText("ignored");
  w.Step();
  EXPECT_EQ(field.text(), "") << "not focused yet";

  input.Tap({10, 10});
  w.Step();
  ASSERT_TRUE(field.isFocused());
  // The tab is dropped before the limit counts, so five letters fit: abcde.
  input.TypeText("abc\tdefgh");
  w.Step();
  EXPECT_EQ(field.text(), "abcde") << "control characters dropped, cut at five";
  input.TapKey(engine::Key::Backspace);
  w.Step();
  EXPECT_EQ(field.text(), "abcd");
  input.TapKey(engine::Key::Enter);
  w.Step();
  // Enter ends the edit, hands the final text to onEndEdit and gives up the focus.
  EXPECT_EQ(ended, "abcd");
  EXPECT_FALSE(field.isFocused());
}

TEST(Utf8Test, CountsAndCutsByCharacter) {
  // The string holds one character each of 1, 2, 3 and 4 bytes, 10 bytes in all.
  EXPECT_EQ(engine::Utf8::Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(engine::Utf8::Length("\xC3"), 1u) << "a lone lead byte counts as one";
  std::string s = "\xE2\x82\xAC\xE2\x82\xAC";
  engine::Utf8::Truncate(s, 1);
  EXPECT_EQ(s, "\xE2\x82\xAC");
  // PopBack removes all three bytes of the last character, and returns false once there is nothing
  // left to remove.
  EXPECT_TRUE(engine::Utf8::PopBack(s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(engine::Utf8::PopBack(s));
}

}  // namespace
