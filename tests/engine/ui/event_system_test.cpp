/*
 * Feeds touches and mouse clicks into the event system and checks which widget gets the press, the
 * drag, the click and the selection. Events are queued on `input` and dispatched by w.Step(), so
 * several events queued before one step are handled in order within a single frame. The topmost
 * raycast target under the pointer is hit first, and the press then goes to a handler on that
 * object or above it. Outcomes are read from listener counters, widget state and the calls that
 * Stick records. Points are screen pixels counted from the bottom-left, and the canvas is
 * unscaled.
 */
#include "ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using ui_testing::UiFixture;

namespace {

// An on-screen stick as a kit would write one: takes the press and drags without a threshold.
class Stick : public engine::UiBehaviour, public engine::PointerHandler {
  VESK_TYPE(Stick, engine::UiBehaviour)
 public:
  std::vector<std::string> calls;
  glm::vec2 offset{0.f};
  // Ties the stick to its enabled state, so a disabled or inactive one refuses the press.
  [[nodiscard]] bool acceptsPointer() const override { return isActiveAndEnabled(); }
  [[nodiscard]] bool handlesDrag() const override { return true; }
  // Without the threshold the first move already begins the drag, however short it is.
  [[nodiscard]] bool usesDragThreshold() const override { return false; }
  void OnPointerDown(const engine::PointerEventData&) override { calls.push_back("down"); }
  void OnBeginDrag(const engine::PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(const engine::PointerEventData& e) override {
    calls.push_back("drag");
    // Measured from the point of the press and not from the previous event, so it is the total
    // displacement and needs no adding up.
    offset = e.position - e.pressPosition;
  }
  void OnEndDrag(const engine::PointerEventData&) override { calls.push_back("end"); }
  void OnPointerUp(const engine::PointerEventData&) override { calls.push_back("up"); }
  void OnPointerClick(const engine::PointerEventData&) override { calls.push_back("click"); }
};

struct EventSystemTest : UiFixture {
  engine::EventSystem& events() { return *w->GetSystem<engine::EventSystem>(); }
  // Press and release the same finger at a point, then run the frame that dispatches it.
  void TapAt(glm::vec2 p) {
    input.Tap(p);
    w.Step();
  }
};

// Over spans x 150 to 200 and y 120 to 170, inside Under. So (160, 130) lies in both, (110, 110)
// only in Under and (10, 10) in neither.
TEST_F(EventSystemTest, AClickReachesTheTopmostButtonOnly) {
  int bottom = 0, top = 0;
  auto& under = MakeWidget<engine::Button>("Under", {100, 100}, {200, 100});
  auto& over = MakeWidget<engine::Button>("Over", {150, 120}, {50, 50});
  under.onClick.AddListener([&] { ++bottom; });
  over.onClick.AddListener([&] { ++top; });

  TapAt({160, 130});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 0) << "the button drawn later is on top and takes the click";
  TapAt({110, 110});
  EXPECT_EQ(bottom, 1);
  TapAt({10, 10});
  EXPECT_EQ(top + bottom, 2) << "nothing there";

  over.gameObject().SetSiblingIndex(0);  // now drawn first, so under the other one
  TapAt({160, 130});
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(top, 1);
}

// What is hit depends on the image's raycast flag and not on whether the button accepts the press.
// A disabled button therefore still stops the pointer, and only clearing the flag lets the click
// through to the button below.
TEST_F(EventSystemTest, ANonInteractableButtonOnTopGetsNothingAndShieldsTheOneBelow) {
  int bottom = 0, top = 0;
  auto& under = MakeWidget<engine::Button>("Under", {100, 100}, {200, 100});
  auto& over = MakeWidget<engine::Button>("Over", {150, 120}, {50, 50});
  under.onClick.AddListener([&] { ++bottom; });
  over.onClick.AddListener([&] { ++top; });
  over.SetInteractable(false);

  TapAt({160, 130});
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 0);
  EXPECT_EQ(over.state(), engine::SelectionState::Disabled);
  EXPECT_EQ(events().selected(), nullptr) << "nor is it selected";

  over.GetComponent<engine::Image>()->SetRaycastTarget(false);  // see-through: the click falls to the one below
  TapAt({160, 130});
  EXPECT_EQ(bottom, 1);
  EXPECT_EQ(top, 0);

  over.GetComponent<engine::Image>()->SetRaycastTarget(true);
  over.SetInteractable(true);
  TapAt({160, 130});
  EXPECT_EQ(top, 1);
}

TEST_F(EventSystemTest, AListenerRemovedDuringTheClickStillRunsThisTimeButNotNext) {
  auto& button = MakeWidget<engine::Button>("Button", {0, 0}, {100, 100});
  std::vector<std::string> calls;
  // Declared before the listeners and captured by reference, because the token is known only after
  // AddListener returns, while the first listener already needs it when it runs.
  engine::ListenerToken second = 0;
  button.onClick.AddListener([&] {
    calls.push_back("first");
    button.onClick.RemoveListener(second);
  });
  second = button.onClick.AddListener([&] { calls.push_back("second"); });
  engine::ListenerToken self = 0;
  self = button.onClick.AddListener([&] {
    calls.push_back("self");
    button.onClick.RemoveListener(self);
  });

  TapAt({50, 50});
  // A click runs the listeners that were registered when it began, so "second" is still called
  // although "first" has just removed it.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "self"}));
  calls.clear();
  TapAt({50, 50});
  // In this round "first" removes the same token again. That has no effect, and "first" remains as
  // the only listener.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(button.onClick.listenerCount(), 1u);
}

TEST_F(EventSystemTest, ReleasingElsewhereOrDraggingAwayIsNoClick) {
  int clicks = 0;
  auto& a = MakeWidget<engine::Button>("A", {0, 0}, {100, 100});
  MakeWidget<engine::Button>("B", {200, 0}, {100, 100});
  a.onClick.AddListener([&] { ++clicks; });

  input.TouchDown(1, {50, 50});
  // Dispatches the press on its own, so the pressed state can be seen before the finger moves on.
  w.Step();
  EXPECT_TRUE(a.isPressed());
  EXPECT_EQ(a.state(), engine::SelectionState::Pressed);
  input.TouchMove(1, {250, 50});
  input.TouchUp(1, {250, 50});
  w.Step();
  EXPECT_EQ(clicks, 0) << "released over another button";
  EXPECT_FALSE(a.isPressed());

  // The whole path runs in one frame. The click depends on what lies under the release point, so
  // the detour over (300, 300) does not cancel it.
  input.TouchDown(1, {50, 50});
  input.TouchMove(1, {300, 300});
  input.TouchMove(1, {60, 50});
  input.TouchUp(1, {60, 50});
  w.Step();
  EXPECT_EQ(clicks, 1) << "a button has no drag, so wandering and coming back is still a click";

  input.TouchDown(2, {50, 50});
  w.Step();
  // The press was accepted while the button was still interactable, so this shows that the release
  // checks the state again before it clicks.
  a.SetInteractable(false);
  input.TouchUp(2, {50, 50});
  w.Step();
  EXPECT_EQ(clicks, 1) << "made non-interactable while held";
}

TEST_F(EventSystemTest, MouseClicksUnlessTheCursorIsLocked) {
  int clicks = 0;
  auto& button = MakeWidget<engine::Button>("Button", {0, 0}, {100, 100});
  button.onClick.AddListener([&] { ++clicks; });
  input.ClickMouse({20, 20});
  w.Step();
  EXPECT_EQ(clicks, 1);

  // The lock affects the mouse alone: the same point is ignored as a mouse click and accepted as a
  // touch.
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  input.ClickMouse({30, 30});
  w.Step();
  EXPECT_EQ(clicks, 1) << "a locked cursor points at the game, not the UI";
  TapAt({30, 30});
  EXPECT_EQ(clicks, 2) << "touches still reach the UI";
}

// Each finger keeps its own captured press. The right finger is lifted first while the left one
// still holds, so a press shared between them would show up as a wrong count on the left.
TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
  int left = 0, right = 0;
  MakeWidget<engine::Button>("L", {0, 0}, {100, 100}).onClick.AddListener([&] { ++left; });
  MakeWidget<engine::Button>("R", {500, 0}, {100, 100}).onClick.AddListener([&] { ++right; });
  input.TouchDown(0, {10, 10});
  input.TouchDown(1, {510, 10});
  w.Step();
  EXPECT_TRUE(events().IsPointerCaptured(0));
  EXPECT_TRUE(events().IsPointerCaptured(1));
  input.TouchUp(1, {510, 10});
  w.Step();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  input.TouchUp(0, {10, 10});
  w.Step();
  EXPECT_EQ(left, 1);
}

TEST_F(EventSystemTest, PressesSelectAndPressingNothingClearsTheSelection) {
  // A new toggle starts switched on, which is why a single tap leaves isOn() false.
  auto& toggle = MakeWidget<engine::Toggle>("Toggle", {0, 0}, {100, 100});
  TapAt({10, 10});
  EXPECT_EQ(events().selected(), &toggle.gameObject());
  EXPECT_EQ(toggle.state(), engine::SelectionState::Selected);
  EXPECT_FALSE(toggle.isOn()) << "the click flipped it";
  // No widget lies at this point, and a press on nothing drops the current selection.
  TapAt({700, 500});
  EXPECT_EQ(events().selected(), nullptr);

  toggle.Select();
  EXPECT_EQ(events().selected(), &toggle.gameObject());
  events().ClearSelection();
  EXPECT_EQ(events().selected(), nullptr);
  toggle.Select();
  // The step carries out the destruction. After it the event system must report null and not a
  // pointer to the dead object.
  engine::Destroy(toggle.gameObject());
  w.Step();
  EXPECT_EQ(events().selected(), nullptr) << "a destroyed selection reads as none";
}

// The label handles no presses itself, so the press climbs from the label to its parent, where the
// button takes it.
TEST_F(EventSystemTest, ChildGraphicsPassThePressToTheButtonAbove) {
  int clicks = 0;
  auto& button = MakeWidget<engine::Button>("Button", {0, 0}, {200, 60});
  button.onClick.AddListener([&] { ++clicks; });
  auto& label = MakeObject("Label", &button.gameObject());
  label.AddComponent<engine::Text>().SetText("Play");
  RectOf(label).SetAnchoredPosition({0, 0});  // centred on the button
  TapAt({100, 30});  // hits the label, which is drawn over the button's image
  EXPECT_EQ(clicks, 1);
  // RaycastTopmost returns the graphic that was hit, before any search for a handler, so it names
  // the label and not the button.
  EXPECT_EQ(events().RaycastTopmost({100, 30})->gameObject().name(), "Label");
}

// The slider spans x 100 to 300 and its value runs to 10, so the value is (x - 100) / 200 * 10: x
// = 150 gives 2.5 and x = 250 gives 7.5.
TEST_F(EventSystemTest, DraggingASliderFollowsThePointer) {
  auto& slider = MakeWidget<engine::Slider>("Slider", {100, 100}, {200, 20});
  slider.SetMaxValue(10.f);
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  input.TouchDown(0, {150, 110});  // a quarter along: the press sets the value at once
  w.Step();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  input.TouchMove(0, {250, 110});
  w.Step();
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  input.TouchMove(0, {900, 400});  // far outside: clamped to the end
  input.TouchUp(0, {900, 400});
  w.Step();
  EXPECT_FLOAT_EQ(slider.value(), 10.f);
  // Exactly three entries: the release at the point of the last move leaves the value as it is and
  // sends no further notice.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.f}));

  slider.SetInteractable(false);
  // The left end of the slider would set the value to 0 if the press were accepted.
  input.TouchDown(0, {100, 110});
  w.Step();
  EXPECT_FLOAT_EQ(slider.value(), 10.f) << "nothing for a non-interactable slider";
}

TEST_F(EventSystemTest, AStickDragsFromTheFirstPixelAndOtherFingersStayIndependent) {
  auto& stick = MakeWidget<Stick>("Stick", {0, 0}, {200, 200});
  int clicks = 0;
  MakeWidget<engine::Button>("Jump", {600, 0}, {100, 100}).onClick.AddListener([&] { ++clicks; });
  // Three events from two fingers share this frame. The second finger's press must neither end the
  // stick's drag nor add a call to its log.
  input.TouchDown(0, {100, 100});
  input.TouchMove(0, {103, 100});  // well under the 10 px threshold
  input.TouchDown(1, {650, 50});
  w.Step();
  EXPECT_EQ(stick.calls, (std::vector<std::string>{"down", "begin", "drag"}));
  EXPECT_EQ(stick.offset, glm::vec2(3, 0));
  input.TouchUp(1, {650, 50});
  input.TouchMove(0, {100, 160});
  input.TouchUp(0, {100, 160});
  w.Step();
  EXPECT_EQ(clicks, 1);
  // The release point (100, 160) is still on the stick, so a click is sent even after a drag. The
  // order is fixed: up, then click, then end.
  EXPECT_EQ(stick.calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  EXPECT_EQ(stick.offset, glm::vec2(0, 60));
}

// The view shows 200 of 600 units, so 400 are hidden. The button has no drag of its own, so once
// the pointer passes the threshold the scroll view above it takes over and the button loses its
// click.
TEST_F(EventSystemTest, ADragInsideAScrollViewTakesThePressFromTheButton) {
  auto& viewObject = MakeObject("View", canvasObject);
  Place(viewObject, {100, 100}, {200, 200});
  viewObject.AddComponent<engine::Image>();
  auto& scroll = viewObject.AddComponent<engine::ScrollRect>();
  auto& content = MakeObject("Content", &viewObject);
  auto& contentRect = RectOf(content);
  // Anchoring the content to the view's top edge with its pivot at the top makes it hang down from
  // there. Its anchored y is then the distance it has been scrolled.
  contentRect.SetAnchorMin({0, 1});
  contentRect.SetAnchorMax({1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 600});
  contentRect.SetAnchoredPosition({0, 0});  // top edge on the view's top edge
  scroll.content = &contentRect;
  scroll.horizontal = false;
  int clicks = 0;
  MakeWidget<engine::Button>("Item", {0, 0}, {200, 50}, &content);
  auto& item = *content.GetChild(0)->GetComponent<engine::Button>();
  auto& itemRect = RectOf(item.gameObject());
  // Pins the item to the top-left of the content, so it covers y 250 to 300 on the screen while
  // the view is scrolled to the top.
  itemRect.SetAnchorMin({0, 1});
  itemRect.SetAnchorMax({0, 1});
  itemRect.SetPivot({0, 1});
  itemRect.SetAnchoredPosition({0, 0});  // top of the content, so top of the view
  item.onClick.AddListener([&] { ++clicks; });
  std::vector<glm::vec2> positions;
  scroll.onValueChanged.AddListener([&](glm::vec2 p) { positions.push_back(p); });
  // The vertical position runs from 1 at the top to 0 at the bottom.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.f, 1e-5f) << "starts at the top";

  // The move of 100 pixels gives 1 - 100 / 400 = 0.75. The full distance counts, without the drag
  // threshold taken off.
  input.TouchDown(0, {150, 280});
  input.TouchMove(0, {150, 380});  // drag content up by 100 of the 400 hidden
  input.TouchUp(0, {150, 380});
  w.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.75f, 1e-4f);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().y, 0.75f, 1e-4f);

  // The item has scrolled out of the way, so this press lands on the view's own image, which makes
  // its empty area respond to pointers. The move of 750 exceeds the 300 units left, so the
  // position stops at 0.
  input.TouchDown(0, {150, 150});
  input.TouchMove(0, {150, 900});  // far past the end: clamped at the bottom
  input.TouchUp(0, {150, 900});
  w.Step();
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.f, 1e-4f);

  // Brings the item back under (150, 280), where the tap expects it.
  scroll.SetVerticalNormalizedPosition(1.f);
  TapAt({150, 280});
  EXPECT_EQ(clicks, 1) << "a press without a drag still clicks the item";
}

}  // namespace

namespace {

// No frame runs in this test, so the scroll view and the bar have to update each other directly
// inside their setters.
TEST_F(EventSystemTest, AScrollViewAndItsScrollbarFollowEachOther) {
  auto& viewObject = MakeObject("View", canvasObject);
  Place(viewObject, {0, 0}, {200, 200});
  auto& content = RectOf(MakeObject("Content", &viewObject));
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 800});
  content.SetAnchoredPosition({0, 0});
  auto& bar = MakeWidget<engine::Scrollbar>("Bar", {210, 0}, {20, 200});
  // With this direction a value of 1 is at the top, the same sense as the view's normalized
  // position, so the two numbers can be compared directly.
  bar.SetDirection(engine::SlideDirection::BottomToTop);
  auto& scroll = viewObject.AddComponent<engine::ScrollRect>();
  scroll.content = &content;
  scroll.verticalScrollbar = &bar;
  // The content and the bar are assigned after the component was added, so it has to be enabled
  // again to pick them up.
  scroll.SetEnabled(false);  // links to the scroll bar when enabled, like a scene-built one
  scroll.SetEnabled(true);
  EXPECT_FLOAT_EQ(bar.size(), 0.25f) << "200 of 800 visible";
  EXPECT_FLOAT_EQ(bar.value(), 1.f);

  // A change on the bar moves the content: at 0.5 it is lifted by half of 800 - 200 = 600 units.
  bar.SetValue(0.5f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_NEAR(content.anchoredPosition().y, 300.f, 1e-3f) << "half of the 600 hidden";
  // Now the other direction: scrolling from code to the bottom takes the bar to 0.
  scroll.SetVerticalNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(bar.value(), 0.f);

  // Disabling cuts the link, so the bar can go to 1 while the view stays at the bottom.
  scroll.SetEnabled(false);
  bar.SetValue(1.f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.f, 1e-4f) << "unlinked while disabled";
}

}  // namespace
