// Scenes configure the toolkit and bind its operations: both forms of Play, and the scroll
// stepper on a scroll view's position hook.
#include "animation_world.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "game/ui/scroll_bar_incrementer.h"
#include "game/ui/zenk_ui_fill_animation.h"

#include <string>

namespace {

using ZENKTOOLS::UI::ZenkUIFillAnimation;

// Load puts a scene text straight into the fixture's world, so a test can then look its objects up
// by path and raise their hooks as a click would.
class SceneBindingsTest : public ui_testing::AnimationTest {
 protected:
  engine::Scene* Load(std::string_view yaml) {
    engine::LoadErrors errors;
    engine::Scene* scene = engine::SceneLoader::LoadText(w.world(), yaml, "bindings.scene.yaml", errors);
    // The loader's complaints are joined into the failure message, so a mistake in a scene text
    // shows its cause. EXPECT does not end the test, so a null scene still goes back to the
    // caller.
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    EXPECT_NE(scene, nullptr) << all;
    return scene;
  }
};

TEST_F(SceneBindingsTest, ButtonsPlayAnAnimationAtOnceOrAfterADelay) {
  Load(R"(objects:
  - name: Bar
    rect: {}
    components:
      - {type: Image, fillAmount: 0}
      - {type: ZenkUIFillAnimation, playOnAwake: false, fillSpeed: 1, targetfilloffSet: 1, wrapMode: Hold}
  - name: Now
    rect: {}
    components: [{type: Button, onClick: {target: /Bar, call: ZenkUIFillAnimation.Play}}]
  - name: Later
    rect: {}
    components: [{type: Button, onClick: {target: /Bar, call: ZenkUIFillAnimation.Play, arg: 0.5}}]
)");
  auto& fill = *w->Find("/Bar")->GetComponent<ZenkUIFillAnimation>();
  // Play is bound twice: without arg it starts at once, with arg 0.5 it waits half a second.
  // Frames last 0.125 s, so three leave it waiting at 0.375 s and five pass the delay at 0.625 s.
  w->Find("/Later")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(fill.IsPlaying());
  w.Step(3);  // 0.375 s
  EXPECT_FALSE(fill.IsPlaying());
  w.Step(2);
  EXPECT_TRUE(fill.IsPlaying());

  // The delayed run is still playing here. It is reset first, or the check after the next click
  // would hold whatever that button did.
  fill.ResetProcessedData();
  w->Find("/Now")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(fill.IsPlaying());
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(SceneBindingsTest, TheScrollViewsPositionHookGreysTheStepperButtons) {
  Load(R"(objects:
  - name: View
    rect: {size: [200, 100]}
    components:
      - type: ScrollRect
        content: ./Content
        vertical: false
        onValueChanged: {target: /Stepper, call: ScrollBarIncrementer.SetButtonsStatus}
    children:
      - name: Content
        rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], size: [1000, 100]}
  - name: Bar
    rect: {}
    components: [{type: Scrollbar}]
  - name: Next
    rect: {}
    components: [{type: Button, onClick: {target: /Stepper, call: ScrollBarIncrementer.Increment, arg: 0.25}}]
  - name: Back
    rect: {}
    components: [{type: Button}]
  - name: Stepper
    rect: {}
    components:
      - {type: ScrollBarIncrementer, scrollBar: /Bar, incrementButton: /Next, decrementButton: /Back}
)");
  auto& view = *w->Find("/View")->GetComponent<engine::ScrollRect>();
  auto& next = *w->Find("/Next")->GetComponent<engine::Button>();
  auto& back = *w->Find("/Back")->GetComponent<engine::Button>();
  // The content is 1000 wide in a view of 200, so there is room to scroll. The buttons change only
  // through the scene's binding; the test never calls SetButtonsStatus itself.
  view.SetHorizontalNormalizedPosition(1.f);
  EXPECT_FALSE(next.interactable());
  EXPECT_TRUE(back.interactable());
  view.SetHorizontalNormalizedPosition(0.f);
  EXPECT_TRUE(next.interactable());
  EXPECT_FALSE(back.interactable());

  next.onClick.Invoke();  // the forward button glides the bar by its step
  w.Step(10);
  // The scene ties no scrollbar to the view, so the position changes above left the bar at 0 and
  // one step ends at 0.25.
  EXPECT_NEAR(w->Find("/Bar")->GetComponent<engine::Scrollbar>()->value(), 0.25f, 1e-4f);
  EXPECT_TRUE(w.log().errors().empty());
}

}  // namespace
