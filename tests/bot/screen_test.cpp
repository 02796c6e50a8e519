// Reading the screen and tapping buttons by their labels, through touch input only.
#include "bot/pointer.h"
#include "bot/screen_reader.h"
#include "bot_world.h"

#include <algorithm>

namespace {

using bot_testing::BotWorld;

// Picked doubles as the witness of a click: it starts inactive and Ghost's onClick activates it,
// so its text showing up proves that the button fired. The other objects after Ghost each break
// one condition for being seen, so a reader that misses a rule lets an extra text through.
constexpr const char* kPanel = R"(objects:
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - name: Title
        rect: {anchors: {min: [0, 1], max: [1, 1]}, pivot: [0.5, 1], size: [0, 100]}
        components: [{type: Text, text: "Choose a mode"}]
      - name: Ghost
        rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [100, 200], size: [300, 120]}
        components:
          - {type: Image}
          - {type: Button, onClick: {target: /Canvas/Picked, call: GameObject.SetActive, arg: true}}
        children:
          - name: Label
            rect: {anchors: {min: [0, 0], max: [1, 1]}, size: [0, 0]}
            components: [{type: Text, raycastTarget: false, text: "Ghost"}]
      - name: Picked
        active: false
        rect: {size: [100, 40]}
        components: [{type: Text, text: "Ghost picked"}]
      - name: Faded
        rect: {size: [100, 40]}
        components: [{type: Text, text: "Faded", color: [1, 1, 1, 0]}]
      - name: Away
        rect: {anchors: {min: [0, 0], max: [0, 0]}, position: [-500, -500], size: [100, 40]}
        components: [{type: Text, text: "Away"}]
      - name: Blank
        rect: {size: [100, 40]}
        components: [{type: Text}]
  - name: Sign
    rect: {size: [2, 1]}
    components: [{type: Canvas, renderMode: WorldSpace}, {type: Text, text: "On the wall"}]
)";

// Keeps the reader's own order, so comparing the result with a list checks the order as well as
// the texts.
std::vector<std::string> Seen(const bot::ScreenReader& r) {
  std::vector<std::string> out;
  for (const auto& t : r.Texts()) out.push_back(t.text);
  return out;
}

TEST(ScreenReader, SeesOnlyTextsDrawnOnTheScreenWithTheirRectangles) {
  BotWorld w;
  w.Load(kPanel);
  w.Step();
  const bot::ScreenReader reader(w.world);
  // Hidden, transparent, off-screen, empty and world-space texts are not on the screen.
  EXPECT_EQ(Seen(reader), (std::vector<std::string>{"Choose a mode", "Ghost"}));

  const auto title = reader.FindText("Choose a mode");
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->onButton);
  // Screen y counts up from the bottom. The title hangs from the top edge with a height of 100, so
  // on a screen 1080 high it covers 980 to 1080, and its side anchors stretch it over the full
  // 1920.
  EXPECT_EQ(title->rect.min, glm::vec2(0.f, 980.f));
  EXPECT_EQ(title->rect.max, glm::vec2(1920.f, 1080.f));

  const auto ghost = reader.FindButton("Ghost");
  ASSERT_TRUE(ghost);
  // Pivot and anchors sit at the bottom left, so position 100, 200 is the minimum corner and
  // adding the size 300, 120 gives 400, 320.
  EXPECT_EQ(ghost->buttonRect.min, glm::vec2(100.f, 200.f));
  EXPECT_EQ(ghost->buttonRect.max, glm::vec2(400.f, 320.f));
  EXPECT_EQ(ghost->buttonRect.center(), glm::vec2(250.f, 260.f));
  EXPECT_FALSE(reader.FindButton("Choose a mode")) << "a text, not a button";
  EXPECT_FALSE(reader.FindButton("ghost")) << "labels match exactly";
  EXPECT_EQ(reader.TextAt("/Canvas/Title"), "Choose a mode");
  EXPECT_FALSE(reader.TextAt("/Canvas/Picked")) << "inactive";
  EXPECT_FALSE(reader.TextAt("/Canvas/Nowhere"));
}

TEST(Pointer, TapsAButtonByItsLabelWithAFingerDownThenUp) {
  BotWorld w;
  w.Load(kPanel);
  w.Step();
  bot::Pointer pointer(w.world);
  std::string error;
  ASSERT_TRUE(pointer.Tap("Ghost", error)) << error;
  EXPECT_FALSE(pointer.Tap("Ghost", error)) << "one finger at a time";
  w.Step();
  const bot::ScreenReader reader(w.world);
  EXPECT_FALSE(reader.FindText("Ghost picked")) << "a button clicks on release";
  // Update lifts the finger and frees the pointer at once, but the click takes effect in the next
  // Step. The reader made before that must then find the new text, so it has to read the live
  // world at each call.
  pointer.Update();
  EXPECT_FALSE(pointer.busy());
  w.Step();
  EXPECT_TRUE(reader.FindText("Ghost picked"));
}

TEST(Pointer, DoesNotTapAButtonUnderAPanel) {
  BotWorld w;
  w.Load(kPanel);
  // The cover spans 0 to 600 both ways, so it contains the whole button, and its canvas sorts
  // above the panel's.
  w.Load(R"(objects:
  - name: Overlay
    rect: {}
    components: [{type: Canvas, sortingOrder: 5}]
    children:
      - name: Cover
        rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], size: [600, 600]}
        components: [{type: Image}]
)");
  w.Step();
  bot::Pointer pointer(w.world);
  std::string error;
  EXPECT_FALSE(pointer.Tap("Ghost", error));
  EXPECT_NE(error.find("tap \"Ghost\": covered by /Overlay/Cover"), std::string::npos) << error;
  EXPECT_FALSE(pointer.busy());
}

TEST(Pointer, ATapOnALabelNotOnScreenSaysWhatIsThere) {
  BotWorld w;
  w.Load(kPanel);
  w.Step();
  bot::Pointer pointer(w.world);
  // The labels miss for different reasons: the first is nowhere, the second is fully transparent,
  // the third is visible but not a button. All must give the same message and list the visible
  // texts, plain ones included.
  for (const char* label : {"NightMare", "Faded", "Choose a mode"}) {
    std::string error;
    EXPECT_FALSE(pointer.Tap(label, error)) << label;
    EXPECT_NE(error.find(std::string("tap \"") + label + "\": no such button"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Choose a mode\", \"Ghost\""), std::string::npos) << error;
    EXPECT_FALSE(pointer.busy());
  }
}

}  // namespace
